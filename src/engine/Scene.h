#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene: a name and the root objects it owns. Objects of a scene that is still being
// built (or whose activation is held back) are not active in the hierarchy until it goes live.
class Scene {
 public:
  explicit Scene(std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  bool isLoaded() const { return live_; }
  // The scene that keeps objects across single loads.
  bool persistent() const { return persistent_; }

  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  std::vector<GameObject*> RootSnapshot() const;
  GameObject* FindRoot(const std::string& name, bool includeInactive = false) const;

 private:
  friend class GameObject;
  friend class SceneManager;
  friend class Engine;
  friend class ObjectFactory;

  std::string name_;
  bool live_ = false;
  bool persistent_ = false;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
