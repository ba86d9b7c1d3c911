#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "data/GssObject.h"

namespace Tovenik {

// What the build imports one table set from: a settings file named <AssetName>.gss.json that
// holds the set's import settings (the members of a stored table set, without tables) and, as
// "EXPORT", the name of the export text file beside it.
struct GssSource {
  static constexpr std::string_view SUFFIX = ".gss.json";

  // The table set to import into, named after the settings file; none when loading failed.
  std::shared_ptr<GssObject> tableSet;
  std::filesystem::path exportFile;
  std::string error;

  explicit operator bool() const { return tableSet != nullptr; }

  // Reads a settings file. An unknown member is an error: a misspelt setting would otherwise
  // quietly import with its default.
  static GssSource Load(const std::filesystem::path& settingsFile);
};

}  // namespace Tovenik
