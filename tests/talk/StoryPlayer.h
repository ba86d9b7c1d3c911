#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "TalkPlayer.h"
#include "core/SettingsStore.h"
#include "engine/platform/Application.h"
#include "support/Screenshots.h"

namespace talk_test {

// A player of the story: the talk player, headless at half the reference size, with a data
// folder of each test's own, buying rows one after the other.
class StoryPlayer : public TalkPlayer {
 protected:
  static constexpr double SETTLE_SECONDS = 3.5;

  void SetUp() override {
    std::string error;
    ASSERT_TRUE(app.OpenHeadless(&error, 540, 960)) << error;
    EsRoomTest::SetUp();
    folder_ = std::filesystem::path(EGO_TEST_OUTPUT_DIR) / "StoryPlay" /
              (std::string(::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    SettingsStore::Open(folder_ / SettingsStore::FILE_NAME);
  }

  engine::Picture Screenshot(const std::string& folder, const std::string& name) {
    Play(1);
    return testsupport::Screenshot(engine, folder, name);
  }

  // Buys or replays the talk of a row and plays it.
  void PlayRow(const std::string& scenarioNo) { PlayRow(scenarioNo, PlayerChoices{}); }
  void PlayRow(const std::string& scenarioNo, const PlayerChoices& choices) {
    SCOPED_TRACE(scenarioNo);
    ASSERT_NE(Row(scenarioNo), nullptr) << "no row " << scenarioNo;
    BringIntoView(scenarioNo);
    Tap(RowButton(scenarioNo));
    Play(2);
    PlayTalk(choices);
    if (!choices.approve) return;
    PlayUntil([] { return TalkOver() || DialogManager::IsShowing(); }, 600);
    // The row's level-up and the filter's move over the next row take a few seconds.
    Play(static_cast<int>(SETTLE_SECONDS / FRAME_SECONDS));
  }

  engine::Application app{engine};
  std::filesystem::path folder_;
};

}  // namespace talk_test
