#pragma once

#include <string>

#include "engine/platform/DeviceResult.h"

namespace engine {

// The system clipboard (SDL's; headless runs keep it inside the process).
class Clipboard {
 public:
  static DeviceResult SetText(const std::string& text);
  // The clipboard's text; empty when it holds none.
  static std::string GetText();
};

}  // namespace engine
