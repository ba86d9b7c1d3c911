#include "core/SettingsStoreSync.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "core/AppCommon.h"
#include "core/AppConfig.h"
#include "core/SettingsStore.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace {

namespace fs = std::filesystem;

// A store in a file of the test's own, open for the whole life of the fixture (so that an
// engine that a derived fixture holds shuts down while it is still open), and read back as
// another process would see it: only what has been committed.
class StoreOnDisk : public ::testing::Test {
 protected:
  StoreOnDisk() {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    folder_ = fs::path(::testing::TempDir()) / ("store-sync-" + std::to_string(getpid()) + "-" + name);
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    file_ = folder_ / SettingsStore::FILE_NAME;
    SettingsStore::Open(file_);
    EXPECT_TRUE(SettingsStore::IsPersistent());
  }
  ~StoreOnDisk() override {
    SettingsStore::Close();
    fs::remove_all(folder_);
  }

  bool Committed(const char* key) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT 1 FROM entries WHERE key = ?", -1, &statement, nullptr), SQLITE_OK);
    sqlite3_bind_text(statement, 1, key, -1, SQLITE_STATIC);
    bool found = sqlite3_step(statement) == SQLITE_ROW;
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return found;
  }

  fs::path folder_;
  fs::path file_;
};

class SettingsStoreSyncTest : public StoreOnDisk {
 protected:
  static constexpr double FRAME = 1.0 / 60;
  engine::Engine engine;
  engine::GameObject* holder = engine::GameObject::Create("Holder");
};

TEST_F(SettingsStoreSyncTest, WritesBehindAfterTheDelayOfFrames) {
  holder->AddComponent<SettingsStoreSync>();
  SettingsStore::WriteInt("Written", 1);
  engine.StepFrames(30, FRAME);
  EXPECT_FALSE(Committed("Written"));
  EXPECT_TRUE(engine.StepUntil([&] { return Committed("Written"); }, 40, FRAME));
}

// The game relies on the frame for this: no scene carries a sync of its own.
TEST_F(SettingsStoreSyncTest, TheFrameCommitsAtOnceOnSceneLoadAndPause) {
  AppConfig::SetData(AppConfig{});
  AppCommon::Initialize();
  ASSERT_TRUE(engine.StepUntil([] { return AppCommon::isInitialized(); }, 100, FRAME));
  SettingsStore::WriteInt("BeforeLoad", 1);
  ASSERT_TRUE(engine.scenes().LoadSceneFromText("Next", R"({"objects": []})", engine::LoadSceneMode::Single));
  EXPECT_TRUE(Committed("BeforeLoad"));

  SettingsStore::WriteInt("BeforePause", 1);
  engine.RaiseApplicationPause(true);
  EXPECT_TRUE(Committed("BeforePause"));
}

TEST_F(SettingsStoreSyncTest, StopsOnceItsObjectIsGone) {
  holder->AddComponent<SettingsStoreSync>();
  engine::GameObject::Destroy(holder);
  engine.Step(FRAME);
  SettingsStore::WriteInt("Later", 1);
  engine.StepFrames(120, FRAME);
  ASSERT_TRUE(engine.scenes().LoadSceneFromText("Next", R"({"objects": []})", engine::LoadSceneMode::Single));
  EXPECT_FALSE(Committed("Later"));
}

TEST_F(StoreOnDisk, QuittingRunsOnDestroyedThenCommitsWhatItWrote) {
  AppConfig::SetData(AppConfig{});
  int hook = AppCommon::hooks().OnDestroyed.Add([] { SettingsStore::WriteText("WrittenAtQuit", "yes"); });
  {
    engine::Engine engine;
    AppCommon::Initialize();
    engine.StepFrames(3);
    SettingsStore::WriteInt("WrittenBefore", 1);
  }
  AppCommon::hooks().OnDestroyed.Remove(hook);
  EXPECT_TRUE(Committed("WrittenBefore"));
  EXPECT_TRUE(Committed("WrittenAtQuit"));
  EXPECT_EQ(AppCommon::Instance(), nullptr);
}

}  // namespace
