#include "engine/ComponentType.h"

#include <map>

#include "engine/Log.h"

namespace engine {
namespace {

std::map<std::string, ComponentType*, std::less<>>& Registry() {
  static std::map<std::string, ComponentType*, std::less<>> registry;
  return registry;
}

}  // namespace

bool ComponentType::Register(ComponentType& type, std::string name) {
  auto& registry = Registry();
  auto it = registry.find(name);
  if (it != registry.end() && it->second != &type) {
    Log::Error("Two component types are registered as '", name, "'");
    return false;
  }
  type.name = name;
  registry[std::move(name)] = &type;
  return true;
}

const ComponentType* ComponentType::Find(std::string_view name) {
  auto& registry = Registry();
  auto it = registry.find(name);
  return it == registry.end() ? nullptr : it->second;
}

std::vector<std::string> ComponentType::RegisteredNames() {
  std::vector<std::string> names;
  for (auto& [name, type] : Registry()) names.push_back(name);
  return names;
}

const FieldInfo* ComponentType::FindField(std::string_view fieldName) const {
  for (const FieldInfo& f : fields)
    if (f.name == fieldName) return &f;
  return nullptr;
}

}  // namespace engine
