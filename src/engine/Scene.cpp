#include "engine/Scene.h"

#include "engine/GameObject.h"

namespace engine {

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() = default;

std::vector<GameObject*> Scene::RootSnapshot() const {
  std::vector<GameObject*> out;
  out.reserve(roots_.size());
  for (auto& r : roots_) out.push_back(r.get());
  return out;
}

GameObject* Scene::FindRoot(const std::string& name, bool includeInactive) const {
  for (auto& r : roots_)
    if (r->IsAlive() && r->name() == name && (includeInactive || r->activeSelf())) return r.get();
  return nullptr;
}

}  // namespace engine
