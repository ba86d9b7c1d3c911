#include "engine/SceneManager.h"

#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneLoader.h"

namespace engine {
namespace {

std::string SceneFile(const std::string& name) { return "scenes/" + name + ".json"; }
std::string PrefabFile(const std::string& name) { return "prefabs/" + name + ".json"; }

std::unique_ptr<Scene> EmptyScene() {
  auto scene = std::make_unique<Scene>("Untitled");
  return scene;
}

}  // namespace

SceneManager::SceneManager() : persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {
  persistent_->live_ = true;
  persistent_->persistent_ = true;
  auto first = EmptyScene();
  first->live_ = true;
  active_ = first.get();
  scenes_.push_back(std::move(first));
}

SceneManager::~SceneManager() = default;

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) { LoadSceneAsync(name, mode); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  auto op = std::make_shared<AsyncOperation>();
  op->sceneName_ = name;
  op->mode_ = mode;
  pending_.push_back(op);
  return op;
}

void SceneManager::ProcessLoads() {
  auto pending = pending_;
  for (auto& op : pending) {
    if (!op->built_ && !op->done_) {
      auto doc = Assets::ReadJson(SceneFile(op->sceneName_));
      auto scene = std::make_unique<Scene>(op->sceneName_);
      std::string error = doc.error;
      if (doc && SceneLoader::Build(*doc.value, SceneFile(op->sceneName_), *scene, &error)) {
        op->built_ = std::move(scene);
        op->progress_ = 0.9f;
      } else {
        Log::Error("Scene '", op->sceneName_, "' could not be loaded: ", error);
        op->error_ = error;
        op->done_ = true;
      }
    }
    if (op->built_ && op->allowSceneActivation) {
      Activate(std::move(op->built_), op->mode_);
      op->progress_ = 1;
      op->done_ = true;
    }
  }
  std::erase_if(pending_, [](const std::shared_ptr<AsyncOperation>& op) { return op->done_; });
}

bool SceneManager::LoadSceneFromText(const std::string& name, const std::string& json, LoadSceneMode mode,
                                     std::string* error) {
  auto doc = Assets::ParseJson(name, json);
  std::string message = doc.error;
  auto scene = std::make_unique<Scene>(name);
  if (!doc || !SceneLoader::Build(*doc.value, name, *scene, &message)) {
    Log::Error("Scene '", name, "' could not be loaded: ", message);
    if (error != nullptr) *error = message;
    return false;
  }
  Activate(std::move(scene), mode);
  return true;
}

void SceneManager::TearDownScenes(const std::vector<Scene*>& scenes) {
  // Teardown callbacks may make objects, which join the active scene, or move objects between
  // scenes; rounds go on until the scenes are empty, so that nothing they hold is freed
  // without its OnDisable and OnDestroy.
  bool toreDown = true;
  while (toreDown) {
    toreDown = false;
    for (Scene* scene : scenes) {
      for (GameObject* root : scene->RootSnapshot()) {
        ObjectFactory::TearDown(*root);
        toreDown = true;
      }
    }
  }
}

void SceneManager::Activate(std::unique_ptr<Scene> scene, LoadSceneMode mode) {
  if (mode == LoadSceneMode::Single) {
    std::vector<Scene*> old;
    for (auto& loaded : scenes_) old.push_back(loaded.get());
    TearDownScenes(old);
    scenes_.clear();
    active_ = nullptr;
  }
  Scene* raw = scene.get();
  scenes_.push_back(std::move(scene));
  if (active_ == nullptr) active_ = raw;
  raw->live_ = true;
  for (GameObject* root : raw->RootSnapshot()) ObjectFactory::Activate(*root);
  auto handlers = loadedHandlers_;
  for (auto& [id, handler] : handlers) handler(*raw, mode);
}

bool SceneManager::UnloadScene(const std::string& name) {
  for (size_t i = 0; i < scenes_.size(); ++i) {
    if (scenes_[i]->name() != name) continue;
    TearDownScenes({scenes_[i].get()});
    bool wasActive = active_ == scenes_[i].get();
    scenes_.erase(scenes_.begin() + static_cast<long>(i));
    if (wasActive) {
      if (scenes_.empty()) {
        auto empty = EmptyScene();
        empty->live_ = true;
        scenes_.push_back(std::move(empty));
      }
      active_ = scenes_.front().get();
    }
    return true;
  }
  return false;
}

void SceneManager::TearDownAll() {
  pending_.clear();
  std::vector<Scene*> all = LoadedScenes();
  for (auto& [name, prefab] : prefabs_) all.push_back(prefab.get());
  TearDownScenes(all);
}

Scene& SceneManager::ActiveScene() { return *active_; }

bool SceneManager::SetActiveScene(const std::string& name) {
  Scene* scene = FindScene(name);
  if (scene == nullptr) return false;
  active_ = scene;
  return true;
}

Scene* SceneManager::FindScene(const std::string& name) {
  for (auto& s : scenes_)
    if (s->name() == name) return s.get();
  return nullptr;
}

std::vector<Scene*> SceneManager::LoadedScenes() {
  std::vector<Scene*> out;
  for (auto& s : scenes_) out.push_back(s.get());
  out.push_back(persistent_.get());
  return out;
}

const GameObject* SceneManager::Prefab(const std::string& name, std::string* error) {
  auto it = prefabs_.find(name);
  if (it != prefabs_.end()) return it->second->roots().front().get();
  auto holder = std::make_unique<Scene>("prefab:" + name);
  std::string message;
  bool ok = false;
  if (prefabsBuilding_.contains(name)) {
    message = PrefabFile(name) + ": the prefab contains itself";
  } else {
    auto doc = Assets::ReadJson(PrefabFile(name));
    message = doc.error;
    prefabsBuilding_.insert(name);
    ok = doc && SceneLoader::Build(*doc.value, PrefabFile(name), *holder, &message);
    prefabsBuilding_.erase(name);
  }
  if (ok && holder->roots().size() != 1) {
    message = PrefabFile(name) + ": a prefab must have exactly one root object";
    ok = false;
  }
  if (!ok) {
    Log::Error("Prefab '", name, "' could not be loaded: ", message);
    if (error != nullptr) *error = message;
    return nullptr;
  }
  const GameObject* root = holder->roots().front().get();
  prefabs_.emplace(name, std::move(holder));
  return root;
}

int SceneManager::AddSceneLoadedHandler(SceneLoadedHandler handler) {
  int id = nextHandler_++;
  loadedHandlers_.emplace(id, std::move(handler));
  return id;
}

void SceneManager::RemoveSceneLoadedHandler(int id) { loadedHandlers_.erase(id); }

}  // namespace engine
