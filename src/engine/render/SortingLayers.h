#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The named layers that world drawing is sorted by before the order within a layer: earlier
// layers are drawn first. There is always a "Default" layer; the game sets its list once.
class SortingLayers {
 public:
  static void SetNames(std::vector<std::string> names);
  static const std::vector<std::string>& Names();
  // The layer's place; an unknown name is reported once and sorts as "Default".
  static int IndexOf(std::string_view name);
};

}  // namespace engine
