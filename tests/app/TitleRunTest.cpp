// The game binary as a player starts it, headless: the first scene of a fresh data folder is
// the title, a tap on it enters the reading room with a new game, and a game stored through
// the developer console goes on where it was. The player's file is read afterwards as the
// next run would find it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/PlayerStatus.h"
#include "core/SettingsStore.h"
#include "support/GameProcess.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char* START_SCREEN = "タイトル/UICanvas/StartScreen";
constexpr const char* READING_ROOM = "探求";

class TitleRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::path(EGO_TEST_OUTPUT_DIR) / "title-run" /
             ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(folder);
    // The log goes to standard error, where the run's points of interest are read.
    setenv("EGO_LOG", "1", 1);
  }

  testsupport::GameRun Run(std::vector<std::string> args) {
    args.insert(args.end(), {"--headless", "--data-dir", (folder / "data").string()});
    return testsupport::RunGame(args, folder / ("run" + std::to_string(++runs)));
  }
  // The player's file as the run left it.
  struct Stored {
    std::string scenarioNo;
    int tutorialLv = -1;
    std::string ego;
  };
  Stored ReadStore() {
    SettingsStore::Open(folder / "data" / SettingsStore::FILE_NAME);
    Stored stored{SettingsStore::ReadText(PlayerStatus::SCENARIO_NO_KEY),
                  SettingsStore::ReadInt(PlayerStatus::TUTORIAL_LV_KEY, -1), PlayerStatus::EgoPoint().ToString()};
    SettingsStore::Close();
    return stored;
  }
  static void ExpectTheReadingRoomWasEntered(const testsupport::GameRun& run) {
    EXPECT_THAT(run.err, HasSubstr("AutoTestEvent:SceneLoaded " + std::string(READING_ROOM)));
  }

  std::filesystem::path folder;
  int runs = 0;
};

TEST_F(TitleRunTest, AFreshStartOpensOnTheTitleAndATapBeginsANewGameInTheReadingRoom) {
  testsupport::GameRun run = Run({"--frames", "600", "--tap", START_SCREEN});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_THAT(run.err, HasSubstr("AutoTestEvent:FirstSceneShown タイトル"));
  EXPECT_THAT(run.err, HasSubstr("AutoTestEvent:Screenshot"));
  EXPECT_THAT(run.out, HasSubstr(std::string("tap> ") + START_SCREEN));
  ExpectTheReadingRoomWasEntered(run);
  EXPECT_THAT(run.err, HasSubstr("AutoTestEvent:OpeningMessage")) << "a new game begins with the opening";
  const Stored stored = ReadStore();
  EXPECT_EQ(stored.scenarioNo, "0章-1") << "the story's first scenario";
  EXPECT_EQ(stored.tutorialLv, 0);
}

TEST_F(TitleRunTest, AGameStoredThroughTheConsoleGoesOnWhereItWas) {
  testsupport::GameRun run = Run({"--frames", "600", "--console-line", "ScenarioNo=2章-1; TutorialLv=8; EgoPoint=3A",
                                  "--tap", START_SCREEN});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_THAT(run.out, HasSubstr("Set ScenarioNo=2章-1, TutorialLv=8, EgoPoint=3.00 A"));
  ExpectTheReadingRoomWasEntered(run);
  EXPECT_THAT(run.err, Not(HasSubstr("AutoTestEvent:OpeningMessage"))) << "a stored game resumes in play";
  EXPECT_THAT(run.err, Not(HasSubstr("AutoTestEvent:KingEgo"))) << "with no wall talk due";
  const Stored stored = ReadStore();
  EXPECT_EQ(stored.scenarioNo, "2章-1");
  EXPECT_EQ(stored.tutorialLv, 8);
  EXPECT_EQ(stored.ego, "3.00 A") << "no time passed in a game that has no income";
}

// A tap that never becomes possible fails the run rather than passing it unnoticed.
TEST_F(TitleRunTest, ATapThatNeverComesFailsTheRun) {
  testsupport::GameRun run = Run({"--frames", "30", "--tap", START_SCREEN});
  EXPECT_NE(run.code, 0);
  EXPECT_THAT(run.err, HasSubstr(std::string("the run ended before \"") + START_SCREEN + "\" could be tapped"));
}

}  // namespace
