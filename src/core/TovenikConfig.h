#pragma once

#include "core/AppConfig.h"

namespace Tovenik {

// The framework's face of the build configuration.
class Config {
 public:
  Config() = delete;
  static constexpr bool IsRelease() { return AppConfig::IsRelease(); }
};

}  // namespace Tovenik
