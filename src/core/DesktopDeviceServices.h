#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "core/DeviceServices.h"

// The device services of a Linux desktop. A sibling app counts as installed when its desktop
// entry, named after the record's desktopAppId ("org.example.App" → "org.example.App.desktop"),
// is in one of the folders where desktop environments look for applications: "applications"
// under $XDG_DATA_HOME and under each folder of $XDG_DATA_DIRS.
class DesktopDeviceServices : public DeviceServices {
 public:
  // Looks in the folders the environment names.
  DesktopDeviceServices();
  // Looks in the given folders only (tests).
  explicit DesktopDeviceServices(std::vector<std::filesystem::path> applicationFolders);

  bool IsInstalled(std::string_view appName) const override;

  // The "applications" folders of the XDG base directories, most personal first.
  static std::vector<std::filesystem::path> ApplicationFolders();
  // Whether the text can name a desktop entry: letters, digits, "_", "-" and ".", not
  // starting with "." (so it never leaves the folder it is looked up in).
  static bool IsDesktopId(std::string_view id);

 private:
  std::vector<std::filesystem::path> folders_;
};
