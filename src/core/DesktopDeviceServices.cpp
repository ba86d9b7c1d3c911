#include "core/DesktopDeviceServices.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "core/AppConfig.h"
#include "engine/Log.h"

namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

DesktopDeviceServices::DesktopDeviceServices() : folders_(ApplicationFolders()) {}

DesktopDeviceServices::DesktopDeviceServices(std::vector<std::filesystem::path> applicationFolders)
    : folders_(std::move(applicationFolders)) {}

bool DesktopDeviceServices::IsInstalled(std::string_view appName) const {
  const AppConfig::CoApp* found = nullptr;
  // The last record of a name wins, so a later entry of the list can correct an earlier one.
  for (const AppConfig::CoApp& app : AppConfig::Data().settings.coAppList) {
    if (app.name == appName) found = &app;
  }
  if (!found || found->desktopAppId.empty()) return false;
  if (!IsDesktopId(found->desktopAppId)) {
    engine::Log::Warning("coAppList: \"", found->desktopAppId, "\" of ", appName, " is not a desktop entry name");
    return false;
  }
  std::string fileName = found->desktopAppId + ".desktop";
  for (const std::filesystem::path& folder : folders_) {
    std::error_code error;
    if (std::filesystem::is_regular_file(folder / fileName, error)) return true;
  }
  return false;
}

std::vector<std::filesystem::path> DesktopDeviceServices::ApplicationFolders() {
  std::vector<std::filesystem::path> folders;
  std::string dataHome = Environment("XDG_DATA_HOME");
  if (dataHome.empty() && !Environment("HOME").empty()) {
    dataHome = Environment("HOME") + "/.local/share";
  }
  if (!dataHome.empty()) folders.push_back(std::filesystem::path(dataHome) / "applications");

  std::string dataDirs = Environment("XDG_DATA_DIRS");
  if (dataDirs.empty()) dataDirs = "/usr/local/share:/usr/share";
  size_t start = 0;
  while (start <= dataDirs.size()) {
    size_t end = dataDirs.find(':', start);
    if (end == std::string::npos) end = dataDirs.size();
    if (end > start) folders.push_back(std::filesystem::path(dataDirs.substr(start, end - start)) / "applications");
    start = end + 1;
  }
  return folders;
}

bool DesktopDeviceServices::IsDesktopId(std::string_view id) {
  if (id.empty() || id.front() == '.') return false;
  for (char c : id) {
    bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                   c == '-' || c == '.';
    if (!allowed) return false;
  }
  return true;
}
