#include "core/BuildManifest.h"

#include <gtest/gtest.h>

#include "engine/DeviceClock.h"
#include "engine/Log.h"
#include "support/TempAssetFolder.h"

namespace {

using namespace std::chrono;

TEST(BuildManifest, ServiceManifestFirstThenLocalThenTheStartTimeAlone) {
  struct Case {
    const char* what;
    const char* service;  // null: no such asset
    const char* local;
    const char* commitId;
    const char* buildStartTime;
  };
  const Case cases[] = {
      {"both", R"({"commitId": "abc", "buildStartTime": "s", "extra": 1})", R"({"commitId": "def"})", "abc", "s"},
      {"local only", nullptr, R"({"commitId": "def", "branch": 5})", "def", ""},
      {"broken service", "{", R"({"commitId": "def"})", "def", ""},
      {"neither", nullptr, nullptr, "", "2024-05-01T09:30:00Z"},
      {"both broken", "[]", "not json", "", "2024-05-01T09:30:00Z"},
  };
  engine::ScopedFakeClock clock(sys_days{2024y / May / 1} + 9h + 30min, hours{9});
  for (const Case& c : cases) {
    testsupport::TempAssetFolder assets;
    if (c.service != nullptr) assets.Write(BuildManifest::SERVICE_ASSET, c.service);
    if (c.local != nullptr) assets.Write(BuildManifest::LOCAL_ASSET, c.local);
    BuildManifest manifest = BuildManifest::Load();
    EXPECT_EQ(manifest.commitId, c.commitId) << c.what;
    EXPECT_EQ(manifest.buildStartTime, c.buildStartTime) << c.what;
    EXPECT_EQ(manifest.branch, "") << c.what;
  }
}

TEST(BuildManifest, TheBuildWritesItsLocalManifest) {
  std::string previousRoot = engine::Assets::Root();
  engine::Assets::SetRoot(EGO_ASSET_DIR);
  engine::LogCapture log;
  BuildManifest manifest = BuildManifest::Load();
  engine::Assets::SetRoot(previousRoot);
  EXPECT_EQ(log.Text(), "");
  EXPECT_EQ(manifest.buildTargetName.rfind("linux-", 0), 0u) << manifest.buildTargetName;
  EXPECT_EQ(manifest.bundleId, "dev.ego.readingroom");
  EXPECT_NE(manifest.toolVersions.find("CMake"), std::string::npos);
  EXPECT_EQ(manifest.buildStartTime.size(), std::string("2024-05-01T09:30:00Z").size());
}

}  // namespace
