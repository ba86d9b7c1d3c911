#include "core/DeviceServices.h"

#include "core/DesktopDeviceServices.h"

namespace {

std::shared_ptr<const DeviceServices>& Slot() {
  static std::shared_ptr<const DeviceServices> services = std::make_shared<DesktopDeviceServices>();
  return services;
}

}  // namespace

const DeviceServices& DeviceServices::Installed() { return *Slot(); }

void DeviceServices::Install(std::shared_ptr<const DeviceServices> services) {
  Slot() = services ? std::move(services) : std::make_shared<DesktopDeviceServices>();
}
