#include "core/DataFolder.h"

#include <cstdlib>
#include <optional>
#include <utility>

#include "engine/Log.h"

namespace {

std::optional<std::filesystem::path>& Override() {
  static std::optional<std::filesystem::path> folder;
  return folder;
}

// An environment variable that is set to an empty text counts as unset, as the XDG rules say.
const char* NonEmptyEnvironment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : nullptr;
}

std::filesystem::path UserDataHome() {
  // The XDG rules ask to ignore a relative XDG_DATA_HOME, which would otherwise depend on the
  // folder the game happened to be started from.
  if (const char* xdg = NonEmptyEnvironment("XDG_DATA_HOME")) {
    std::filesystem::path path(xdg);
    if (path.is_absolute()) return path;
    engine::Log::Warning("DataFolder: ignoring relative XDG_DATA_HOME \"", xdg, "\"");
  }
  if (const char* home = NonEmptyEnvironment("HOME")) {
    return std::filesystem::path(home) / ".local" / "share";
  }
  engine::Log::Warning("DataFolder: HOME is not set; keeping the player's files in the current folder");
  return std::filesystem::path(".");
}

}  // namespace

std::filesystem::path DataFolder::Path() {
  if (Override()) return *Override();
  if (const char* folder = NonEmptyEnvironment("EGO_DATA_DIR")) return std::filesystem::path(folder);
  return UserDataHome() / GAME_FOLDER;
}

void DataFolder::SetOverride(std::filesystem::path folder) {
  if (folder.empty()) {
    Override().reset();
  } else {
    Override() = std::move(folder);
  }
}
