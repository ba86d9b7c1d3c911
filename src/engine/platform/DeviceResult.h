#pragma once

#include <string>

namespace engine {

// The outcome of a call to the device: success, or what failed.
struct DeviceResult {
  bool ok = false;
  std::string error;

  static DeviceResult Success() { return {true, {}}; }
  static DeviceResult Failure(std::string what) { return {false, std::move(what)}; }
  explicit operator bool() const { return ok; }
};

}  // namespace engine
