#include "engine/platform/DesktopEntries.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Log.h"

namespace {

using engine::DesktopEntries;
using Folders = std::vector<std::filesystem::path>;

// A personal and a system application folder of the test's own.
class DesktopEntriesTest : public ::testing::Test {
 protected:
  DesktopEntriesTest() {
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(personal());
    std::filesystem::create_directories(system());
  }
  ~DesktopEntriesTest() override { std::filesystem::remove_all(root); }

  std::filesystem::path personal() const { return root / "home" / "applications"; }
  std::filesystem::path system() const { return root / "usr" / "applications"; }

  static void Entry(const std::filesystem::path& dir, const std::string& id) {
    std::ofstream(dir / (id + ".desktop")) << "[Desktop Entry]\nName=" << id << "\n";
  }

  DesktopEntries entries() const { return DesktopEntries(Folders{personal(), system()}); }

  const std::filesystem::path root =
      std::filesystem::path(::testing::TempDir()) / ("desktop-entries-" + std::to_string(getpid()));
};

TEST_F(DesktopEntriesTest, AnApplicationIsInstalledWhenItsEntryIsInAnyApplicationsFolder) {
  Entry(personal(), "org.example.Mine");
  Entry(system(), "org.example.Shared");
  std::filesystem::create_directories(system() / "org.example.Folder.desktop");
  const struct {
    const char* id;
    bool installed;
  } cases[] = {
      {"org.example.Mine", true},
      {"org.example.Shared", true},
      {"org.example.Missing", false},
      // Entries are files; a folder of that name is no application.
      {"org.example.Folder", false},
      // Ids are compared as the file system does, case and all.
      {"org.example.mine", false},
  };
  for (const auto& c : cases) EXPECT_EQ(entries().IsInstalled(c.id), c.installed) << c.id;
}

TEST_F(DesktopEntriesTest, AnIdThatCouldLeaveTheFolderIsRefused) {
  // A file two folders up that an id with separators would reach.
  std::ofstream(root / "escape.desktop") << "[Desktop Entry]\n";
  Entry(personal(), ".hidden");
  for (const char* id : {"../../escape", "/etc/escape", "sub/escape", ".hidden", "name with space", ""}) {
    engine::LogCapture log;
    EXPECT_FALSE(entries().IsInstalled(id)) << id;
    EXPECT_TRUE(log.Contains("is not a desktop entry name")) << id;
  }
}

// Sets an environment variable for the life of the object and puts the old value back.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    const char* old = std::getenv(name);
    if (old) saved_ = old;
    had_ = old != nullptr;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnvironment() {
    if (had_) {
      setenv(name_, saved_.c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  const char* name_;
  std::string saved_;
  bool had_ = false;
};

TEST(DesktopApplicationFolders, FollowTheXdgBaseDirectories) {
  const struct {
    const char* dataHome;
    const char* home;
    const char* dataDirs;
    Folders folders;
  } cases[] = {
      {"/h/share", "/home/p", "/a::/b", {"/h/share/applications", "/a/applications", "/b/applications"}},
      // Without the variables the base directories' defaults apply.
      {nullptr, "/home/p", nullptr,
       {"/home/p/.local/share/applications", "/usr/local/share/applications", "/usr/share/applications"}},
      {nullptr, nullptr, "/a", {"/a/applications"}},
      // Relative folders would depend on where the game was started, so they are ignored.
      {"share", "/home/p", "local:/a:usr/share", {"/home/p/.local/share/applications", "/a/applications"}},
      {nullptr, "home/p", nullptr, {"/usr/local/share/applications", "/usr/share/applications"}},
  };
  for (const auto& c : cases) {
    ScopedEnvironment dataHome("XDG_DATA_HOME", c.dataHome);
    ScopedEnvironment home("HOME", c.home);
    ScopedEnvironment dataDirs("XDG_DATA_DIRS", c.dataDirs);
    EXPECT_EQ(DesktopEntries::ApplicationFolders(), c.folders)
        << (c.dataHome ? c.dataHome : "-") << " " << (c.home ? c.home : "-") << " " << (c.dataDirs ? c.dataDirs : "-");
  }
}

}  // namespace
