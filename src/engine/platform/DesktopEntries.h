#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

namespace engine {

// The desktop entries (".desktop" files) by which Linux desktop environments know the
// installed applications. An application counts as installed when its entry, named after its
// id ("org.example.App" → "org.example.App.desktop"), is in one of the "applications" folders
// of the XDG base directories: under $XDG_DATA_HOME and under each folder of $XDG_DATA_DIRS.
class DesktopEntries {
 public:
  // Looks in the folders the environment names.
  DesktopEntries();
  // Looks in the given folders only.
  explicit DesktopEntries(std::vector<std::filesystem::path> applicationFolders);

  // Whether the application with that desktop entry id is installed. An id that cannot name a
  // desktop entry is logged and is not installed.
  bool IsInstalled(std::string_view id) const;

  // The "applications" folders of the XDG base directories, most personal first; relative
  // folders in the environment are ignored.
  static std::vector<std::filesystem::path> ApplicationFolders();
  // Whether the text can name a desktop entry: letters, digits, "_", "-" and ".", not
  // starting with "." (so it never leaves the folder it is looked up in).
  static bool IsDesktopId(std::string_view id);

 private:
  std::vector<std::filesystem::path> folders_;
};

}  // namespace engine
