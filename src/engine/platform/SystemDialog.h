#pragma once

#include <string>

#include "engine/platform/DeviceResult.h"

namespace engine {

// A message in the system's own dialog, for what the player must hear before any scene can
// show it (the game's menus need a loaded scene and its fonts).
class SystemDialog {
 public:
  // Shows the message and returns once the player has closed it. Fails, without waiting, when
  // there is no display to show it on.
  static DeviceResult ShowWarning(const std::string& title, const std::string& message);
};

}  // namespace engine
