#include "core/DesktopDeviceServices.h"

#include "core/AppConfig.h"

DesktopDeviceServices::DesktopDeviceServices(std::vector<std::filesystem::path> applicationFolders)
    : entries_(std::move(applicationFolders)) {}

bool DesktopDeviceServices::IsInstalled(std::string_view appName) const {
  const AppConfig::CoApp* found = nullptr;
  // The last record of a name wins, so a later entry of the list can correct an earlier one.
  for (const AppConfig::CoApp& app : AppConfig::Data().settings.coAppList) {
    if (app.name == appName) found = &app;
  }
  if (!found || found->desktopAppId.empty()) return false;
  return entries_.IsInstalled(found->desktopAppId);
}
