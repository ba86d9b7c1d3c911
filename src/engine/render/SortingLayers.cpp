#include "engine/render/SortingLayers.h"

#include <algorithm>
#include <set>

#include "engine/Log.h"

namespace engine {
namespace {

std::vector<std::string>& List() {
  static std::vector<std::string> names{"Default"};
  return names;
}

}  // namespace

void SortingLayers::SetNames(std::vector<std::string> names) {
  if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
  List() = std::move(names);
}

const std::vector<std::string>& SortingLayers::Names() { return List(); }

int SortingLayers::IndexOf(std::string_view name) {
  auto& names = List();
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<int>(i);
  static std::set<std::string, std::less<>> reported;
  if (reported.insert(std::string(name)).second) Log::Warning("SortingLayers: unknown layer \"", name, "\"; drawn as Default");
  return IndexOf("Default");
}

}  // namespace engine
