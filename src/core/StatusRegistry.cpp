#include "core/StatusRegistry.h"

#include <cassert>
#include <map>

namespace Tovenik {
namespace {

std::map<std::string, StatusClass, std::less<>>& Classes() {
  static std::map<std::string, StatusClass, std::less<>> classes;
  return classes;
}

}  // namespace

const StatusProperty* StatusClass::FindProperty(std::string_view propertyName) const {
  for (const StatusProperty& p : properties)
    if (p.name == propertyName) return &p;
  return nullptr;
}

const StatusClass& StatusRegistry::Register(StatusClass statusClass) {
  std::string name = statusClass.name;
  auto [it, added] = Classes().emplace(std::move(name), std::move(statusClass));
  assert(added && "a status class is registered once");
  (void)added;
  return it->second;
}

const StatusClass* StatusRegistry::Find(std::string_view name) {
  auto it = Classes().find(name);
  return it == Classes().end() ? nullptr : &it->second;
}

std::vector<const StatusClass*> StatusRegistry::All() {
  std::vector<const StatusClass*> all;
  for (const auto& [name, statusClass] : Classes()) all.push_back(&statusClass);
  return all;
}

}  // namespace Tovenik
