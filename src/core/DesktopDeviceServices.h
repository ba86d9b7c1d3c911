#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "core/DeviceServices.h"
#include "engine/platform/DesktopEntries.h"

// The device services of a Linux desktop. A sibling app is found by the desktop entry id that
// its record in the configuration's coAppList names (desktopAppId); a record without one, as
// for an app that exists only on phones, is never installed.
class DesktopDeviceServices : public DeviceServices {
 public:
  // Looks in the application folders the environment names.
  DesktopDeviceServices() = default;
  // Looks in the given folders only (tests).
  explicit DesktopDeviceServices(std::vector<std::filesystem::path> applicationFolders);

  bool IsInstalled(std::string_view appName) const override;

 private:
  engine::DesktopEntries entries_;
};
