#pragma once

#include <string>
#include <string_view>

#include "engine/platform/DeviceResult.h"

namespace engine {

// Opens web addresses in the user's browser. Only http and https addresses with a host are
// opened, so that a configured or downloaded address can never start a local program or
// open a file; the address is handed to the system as one argument, never through a shell.
class WebBrowser {
 public:
  static bool IsAllowedAddress(std::string_view url);
  static DeviceResult Open(const std::string& url);
};

}  // namespace engine
