#include "core/DesktopDeviceServices.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "core/AppConfig.h"
#include "core/Utility.h"
#include "engine/Log.h"

namespace {

// Two application folders of the test's own, as a personal and a system one, and a
// configuration of linked apps that the test replaces; the previous configuration is put back.
class DesktopDeviceServicesTest : public ::testing::Test {
 protected:
  DesktopDeviceServicesTest() : savedConfig_(AppConfig::Data()) {
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(personal());
    std::filesystem::create_directories(system());
  }
  ~DesktopDeviceServicesTest() override {
    AppConfig::SetData(savedConfig_);
    std::filesystem::remove_all(root);
  }

  std::filesystem::path personal() const { return root / "home" / "applications"; }
  std::filesystem::path system() const { return root / "usr" / "applications"; }

  static void Link(std::vector<AppConfig::CoApp> apps) {
    AppConfig config = AppConfig::Data();
    config.settings.coAppList = std::move(apps);
    AppConfig::SetData(std::move(config));
  }

  static void Entry(const std::filesystem::path& dir, const std::string& id) {
    std::ofstream(dir / (id + ".desktop")) << "[Desktop Entry]\nName=" << id << "\n";
  }

  DesktopDeviceServices services() const { return DesktopDeviceServices({personal(), system()}); }

  const std::filesystem::path root =
      std::filesystem::path(::testing::TempDir()) / ("desktop-apps-" + std::to_string(getpid()));

 private:
  AppConfig savedConfig_;
};

TEST_F(DesktopDeviceServicesTest, ALinkedAppIsInstalledWhenItsDesktopEntryIsInAnApplicationsFolder) {
  Entry(personal(), "org.example.Lattice");
  Entry(system(), "org.example.Moor");
  Entry(system(), "org.example.Other");
  Link({{"LATTICE", "", "", "org.example.Lattice"},
        {"MOOR", "", "", "org.example.Moor"},
        {"GONE", "", "", "org.example.Gone"},
        {"PHONE_ONLY", "com.example.phone", "example://", ""},
        // A later record of a name corrects an earlier one.
        {"TWICE", "", "", "org.example.Gone"},
        {"TWICE", "", "", "org.example.Other"}});
  const struct {
    const char* name;
    bool installed;
  } cases[] = {
      {"LATTICE", true}, {"MOOR", true},  {"GONE", false}, {"PHONE_ONLY", false},
      {"TWICE", true},   {"NOT_LINKED", false}, {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(services().IsInstalled(c.name), c.installed) << c.name;
}

TEST_F(DesktopDeviceServicesTest, AnEntryNameThatCouldLeaveTheFolderIsRefused) {
  // A file two folders up that a name with separators would reach.
  std::ofstream(root / "escape.desktop") << "[Desktop Entry]\n";
  Entry(personal(), ".hidden");
  for (const char* id : {"../../escape", "/etc/escape", "sub/escape", ".hidden", "name with space"}) {
    Link({{"LATTICE", "", "", id}});
    engine::LogCapture log;
    EXPECT_FALSE(services().IsInstalled("LATTICE")) << id;
    EXPECT_TRUE(log.Contains("is not a desktop entry name")) << id;
  }
}

TEST(DesktopApplicationFolders, FollowTheXdgBaseDirectories) {
  const char* savedHome = std::getenv("XDG_DATA_HOME");
  const char* savedDirs = std::getenv("XDG_DATA_DIRS");
  std::string home = savedHome ? savedHome : "";
  std::string dirs = savedDirs ? savedDirs : "";

  setenv("XDG_DATA_HOME", "/h/share", 1);
  setenv("XDG_DATA_DIRS", "/a::/b", 1);
  EXPECT_EQ(DesktopDeviceServices::ApplicationFolders(),
            (std::vector<std::filesystem::path>{"/h/share/applications", "/a/applications", "/b/applications"}));
  unsetenv("XDG_DATA_DIRS");
  EXPECT_EQ(DesktopDeviceServices::ApplicationFolders(),
            (std::vector<std::filesystem::path>{"/h/share/applications", "/usr/local/share/applications",
                                                "/usr/share/applications"}));

  auto restore = [](const char* name, const char* saved, const std::string& value) {
    if (saved) {
      setenv(name, value.c_str(), 1);
    } else {
      unsetenv(name);
    }
  };
  restore("XDG_DATA_HOME", savedHome, home);
  restore("XDG_DATA_DIRS", savedDirs, dirs);
}

// Answers from a fixed set of installed names.
class FixedDeviceServices : public DeviceServices {
 public:
  explicit FixedDeviceServices(std::set<std::string, std::less<>> installed) : installed_(std::move(installed)) {}
  bool IsInstalled(std::string_view appName) const override { return installed_.count(appName) > 0; }

 private:
  std::set<std::string, std::less<>> installed_;
};

TEST(SiblingApps, SylvanAndMoorAreAskedForByTheirLinkedNames) {
  const struct {
    std::set<std::string, std::less<>> installed;
    bool sylvan;
    bool moor;
  } cases[] = {
      {{}, false, false},
      {{"LATTICE"}, true, false},
      {{"MOOR"}, false, true},
      {{"LATTICE", "MOOR"}, true, true},
      // Sylvan is linked under the token LATTICE, not under its own name.
      {{"SYLVAN"}, false, false},
  };
  for (const auto& c : cases) {
    DeviceServices::Install(std::make_shared<FixedDeviceServices>(c.installed));
    EXPECT_EQ(App::Utility::HasSylvan(), c.sylvan);
    EXPECT_EQ(App::Utility::HasMOOR(), c.moor);
  }
  DeviceServices::Install(nullptr);
}

}  // namespace
