#pragma once

#include <memory>
#include <string_view>

// What the game asks of the device it runs on beyond the engine: for now, whether a linked
// sibling app is installed. One implementation is installed for the whole process; the desktop
// one (DesktopDeviceServices) serves until another is installed.
class DeviceServices {
 public:
  virtual ~DeviceServices() = default;

  // Whether the linked app of that name (a record of the configuration's coAppList) is
  // installed. A name the list does not hold is not installed.
  virtual bool IsInstalled(std::string_view appName) const = 0;

  static const DeviceServices& Installed();
  // Replaces the implementation in use; none restores the desktop one.
  static void Install(std::shared_ptr<const DeviceServices> services);
};
