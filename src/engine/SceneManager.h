#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Scene.h"

namespace engine {

class GameObject;

enum class LoadSceneMode { Single, Additive };

// The progress of an asynchronous scene load. Progress rises to 0.9 once the scene is built;
// it stays there while activation is held back and becomes 1 (done) when the scene goes live.
// A load that fails is done with an error and no scene.
class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;
  const std::string& error() const { return error_; }
  const std::string& sceneName() const { return sceneName_; }

 private:
  friend class SceneManager;
  std::string sceneName_;
  LoadSceneMode mode_ = LoadSceneMode::Single;
  std::unique_ptr<Scene> built_;
  float progress_ = 0;
  bool done_ = false;
  std::string error_;
};

// Scenes are files under the assets folder ("scenes/" + name + ".json"), prefabs likewise
// ("prefabs/" + name + ".json"). Loads are queued and carried out at the start of the next
// frame, never in the middle of a walk of the tree: a single load tears down every object of
// the other scenes except those kept with DontDestroyOnLoad, then the new scene goes live
// (Awake/OnEnable in tree order) and becomes the active scene; the "scene loaded" event
// follows.
class SceneManager {
 public:
  SceneManager();
  ~SceneManager();

  void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  // Tears down and removes a loaded scene; false when no scene of that name is loaded.
  bool UnloadScene(const std::string& name);

  Scene& ActiveScene();
  bool SetActiveScene(const std::string& name);
  Scene* FindScene(const std::string& name);
  std::vector<Scene*> LoadedScenes();
  Scene& PersistentScene() { return *persistent_; }

  // Builds a scene from a JSON text at once and makes it live (tests and tools).
  bool LoadSceneFromText(const std::string& name, const std::string& json, LoadSceneMode mode, std::string* error = nullptr);

  // A prefab template by name, loaded on first use and kept; null (with a log line) on error.
  const GameObject* Prefab(const std::string& name, std::string* error = nullptr);

  using SceneLoadedHandler = std::function<void(Scene&, LoadSceneMode)>;
  int AddSceneLoadedHandler(SceneLoadedHandler handler);
  void RemoveSceneLoadedHandler(int id);

  // Called by the engine once per frame.
  void ProcessLoads();
  // Tears down every scene (engine shutdown).
  void TearDownAll();

 private:
  friend class Engine;
  void Activate(std::unique_ptr<Scene> scene, LoadSceneMode mode);
  static void TearDownScenes(const std::vector<Scene*>& scenes);

  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> persistent_;
  Scene* active_ = nullptr;
  std::vector<std::shared_ptr<AsyncOperation>> pending_;
  std::map<std::string, std::unique_ptr<Scene>> prefabs_;
  // Prefabs whose files are being built, so that a prefab that contains itself (directly or
  // through others) fails its load instead of recursing until the stack runs out.
  std::set<std::string> prefabsBuilding_;
  std::map<int, SceneLoadedHandler> loadedHandlers_;
  int nextHandler_ = 1;
};

}  // namespace engine
