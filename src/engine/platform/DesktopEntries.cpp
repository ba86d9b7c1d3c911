#include "engine/platform/DesktopEntries.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/Log.h"

namespace engine {
namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

DesktopEntries::DesktopEntries() : folders_(ApplicationFolders()) {}

DesktopEntries::DesktopEntries(std::vector<std::filesystem::path> applicationFolders)
    : folders_(std::move(applicationFolders)) {}

bool DesktopEntries::IsInstalled(std::string_view id) const {
  if (!IsDesktopId(id)) {
    Log::Warning("DesktopEntries: \"", id, "\" is not a desktop entry name");
    return false;
  }
  std::string fileName = std::string(id) + ".desktop";
  for (const std::filesystem::path& folder : folders_) {
    std::error_code error;
    if (std::filesystem::is_regular_file(folder / fileName, error)) return true;
  }
  return false;
}

std::vector<std::filesystem::path> DesktopEntries::ApplicationFolders() {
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

bool DesktopEntries::IsDesktopId(std::string_view id) {
  if (id.empty() || id.front() == '.') return false;
  for (char c : id) {
    bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                   c == '-' || c == '.';
    if (!allowed) return false;
  }
  return true;
}

}  // namespace engine
