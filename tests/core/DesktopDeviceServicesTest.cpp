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

namespace {

// An application folder of the test's own and a configuration of linked apps that the test
// replaces; the previous configuration is put back.
class DesktopDeviceServicesTest : public ::testing::Test {
 protected:
  DesktopDeviceServicesTest() : savedConfig_(AppConfig::Data()) {
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
  }
  ~DesktopDeviceServicesTest() override {
    AppConfig::SetData(savedConfig_);
    std::filesystem::remove_all(root);
  }

  static void Link(std::vector<AppConfig::CoApp> apps) {
    AppConfig config = AppConfig::Data();
    config.settings.coAppList = std::move(apps);
    AppConfig::SetData(std::move(config));
  }

  void Entry(const std::string& id) const { std::ofstream(root / (id + ".desktop")) << "[Desktop Entry]\n"; }

  const std::filesystem::path root =
      std::filesystem::path(::testing::TempDir()) / ("desktop-apps-" + std::to_string(getpid()));

 private:
  AppConfig savedConfig_;
};

TEST_F(DesktopDeviceServicesTest, ALinkedAppIsFoundByTheDesktopEntryItsRecordNames) {
  Entry("org.example.Lattice");
  Entry("org.example.Other");
  Link({{"LATTICE", "", "", "org.example.Lattice", ""},
        {"GONE", "", "", "org.example.Gone", ""},
        {"PHONE_ONLY", "com.example.phone", "example://", "", ""},
        // A later record of a name corrects an earlier one.
        {"TWICE", "", "", "org.example.Gone", ""},
        {"TWICE", "", "", "org.example.Other", ""}});
  const struct {
    const char* name;
    bool installed;
  } cases[] = {
      {"LATTICE", true}, {"GONE", false}, {"PHONE_ONLY", false}, {"TWICE", true}, {"NOT_LINKED", false}, {"", false},
  };
  DesktopDeviceServices services({root});
  for (const auto& c : cases) EXPECT_EQ(services.IsInstalled(c.name), c.installed) << c.name;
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
