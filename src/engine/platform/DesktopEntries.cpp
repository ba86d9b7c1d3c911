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

bool IsAbsolute(const std::string& folder) { return std::filesystem::path(folder).is_absolute(); }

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
  // The base directories are absolute by definition; a relative one would be looked up from
  // wherever the game was started, so it counts as unset.
  std::string dataHome = Environment("XDG_DATA_HOME");
  if (!IsAbsolute(dataHome)) dataHome.clear();
  if (dataHome.empty() && IsAbsolute(Environment("HOME"))) {
    dataHome = Environment("HOME") + "/.local/share";
  }
  if (!dataHome.empty()) folders.push_back(std::filesystem::path(dataHome) / "applications");

  std::string dataDirs = Environment("XDG_DATA_DIRS");
  if (dataDirs.empty()) dataDirs = "/usr/local/share:/usr/share";
  size_t start = 0;
  while (start <= dataDirs.size()) {
    size_t end = dataDirs.find(':', start);
    if (end == std::string::npos) end = dataDirs.size();
    std::string folder = dataDirs.substr(start, end - start);
    if (IsAbsolute(folder)) folders.push_back(std::filesystem::path(folder) / "applications");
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
