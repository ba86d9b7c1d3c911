#include "data/ScenarioProgress.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "StorySetup.h"
#include "core/EgoPoint.h"
#include "core/PlayerResult.h"
#include "core/PlayerStatus.h"
#include "core/SettingsStore.h"
#include "core/Utility.h"
#include "data/BookLevel.h"
#include "data/CounselingResult.h"
#include "data/Data.h"
#include "data/UserChoice.h"
#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "support/TempAssetFolder.h"

namespace {

using App::Data;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ScenarioProgressTest = story_test::StorySetup;

TEST_F(ScenarioProgressTest, ANewScenarioNumberMovesTheRouteAndRebuildsTheLists) {
  Place("2章-2", "", "");
  AddSeries("[Fukidasi]CR診断1_B-", 1);
  CounselingResult::Set("診断1", "B");
  EXPECT_THAT(Data::CLEAR_SCENARIO_LIST(), ElementsAre("1章-1", "1章-2", "1章-3", "2章-1"));
  // The route branch just cleared raises EGO per second, so the book powers must follow.
  const std::vector<std::int32_t> powerBefore = Data::EgoBookPower();

  PlayerStatus::SetScenarioNo("3章SE-1");
  EXPECT_NE(Data::EgoBookPower(), powerBefore);
  EXPECT_EQ(PlayerStatus::Route(), "SE");
  EXPECT_THAT(Data::CLEAR_SCENARIO_LIST(), ElementsAre("1章-1", "1章-2", "1章-3", "2章-1", "2章-2"));
  EXPECT_THAT(Data::COMMENT_KEY_LIST(), ElementsAre("[Fukidasi]Base", "[Fukidasi]CR診断1_B-1"));
  // The first episode of a chapter reports the chapter left behind and the endings so far.
  EXPECT_THAT(events, ElementsAre("scenario_lv scenario_no=3章SE-1", "シナリオ読了|2章|退行0|"));
}

TEST_F(ScenarioProgressTest, StoringTheCurrentNumberAgainChangesNothing) {
  PlayerStatus::SetScenarioNo("1章-2");
  PlayerStatus::SetRoute("MU");
  events.clear();
  PlayerStatus::SetScenarioNo("1章-2");
  EXPECT_EQ(PlayerStatus::Route(), "MU");
  EXPECT_TRUE(events.empty());
}

TEST_F(ScenarioProgressTest, OnlyChapterStartsReportAChapterRead) {
  PlayerResult::SetEnding("IDSE");
  const struct {
    const char* from;
    const char* to;
    const char* report;
  } cases[] = {
      {"1章-3", "2章-1", "シナリオ読了|1章|退行2|"},
      {"3章MU-6", "4章MU-1", "シナリオ読了|3章MU|退行2|"},
      {"退行", "1章-1", "シナリオ読了|退行|退行2|"},
      {"1章-1", "1章-2", nullptr},
  };
  for (const auto& c : cases) {
    Place(c.from, "", "");
    events.clear();
    PlayerStatus::SetScenarioNo(c.to);
    std::vector<std::string> expected = {"scenario_lv scenario_no=" + std::string(c.to)};
    if (c.report) expected.emplace_back(c.report);
    EXPECT_THAT(events, ElementsAreArray(expected)) << c.from << " → " << c.to;
  }
}

TEST_F(ScenarioProgressTest, TheChapterThreeRouteIsTakenFromTheRouteWhenNoneIsRecorded) {
  EXPECT_EQ(PlayerStatus::Route3(), "");
  EXPECT_FALSE(SettingsStore::Contains("Route3"));
  PlayerStatus::SetScenarioNo("3章MU-1");
  EXPECT_EQ(PlayerStatus::Route3(), "MU");
  // Kept once taken, also when the route turns.
  PlayerStatus::SetRoute("ID");
  EXPECT_EQ(PlayerStatus::Route3(), "MU");
  EXPECT_EQ(SettingsStore::ReadText("Route3"), "MU");
}

TEST_F(ScenarioProgressTest, RestartForgetsThePathButKeepsResultsAndEndings) {
  Place("4章ID-2", "ID", "ID");
  BookLevel::Set("1", 3);
  UserChoice::Set("対話1", "Chaos");
  CounselingResult::Set("診断1", "B");
  PlayerResult::SetEnding("ID");
  SettingsStore::WriteInt("EyeGlasses", 1);
  SettingsStore::WriteText("EgoPoint", EgoPoint(1234.0f).ToJson());
  ASSERT_FALSE(Data::CLEAR_SCENARIO_LIST().empty());
  const std::vector<std::int32_t> powerBefore = Data::EgoBookPower();

  events.clear();
  Data::Restart();
  // Nothing is cleared any more, so the cleared scenarios' income is gone.
  EXPECT_NE(Data::EgoBookPower(), powerBefore);
  EXPECT_THAT(sceneLoads, ElementsAre("探求 0.5"));
  EXPECT_EQ(BookLevel::Get("1"), BookLevel::NOT_BORROWED);
  EXPECT_EQ(UserChoice::Get("対話1"), "");
  EXPECT_EQ(PlayerStatus::ScenarioNo(), "退行");
  EXPECT_EQ(PlayerStatus::Route(), "");
  EXPECT_EQ(SettingsStore::ReadText("Route3"), "");
  EXPECT_EQ(SettingsStore::ReadInt("EyeGlasses"), 0);
  EXPECT_EQ(EgoPoint::FromJson(SettingsStore::ReadText("EgoPoint")), EgoPoint());
  EXPECT_TRUE(Data::CLEAR_SCENARIO_LIST().empty());
  EXPECT_THAT(events, ElementsAre("scenario_lv scenario_no=退行"));

  EXPECT_EQ(CounselingResult::Get(std::string_view("診断1")), "B");
  EXPECT_EQ(PlayerResult::Ending(), "ID");
}

class RestartSceneTest : public story_test::StorySetup {
 protected:
  // The scene comes from the test's own assets folder, once the story's data is loaded.
  void SetUp() override {
    StorySetup::SetUp();
    engine::Assets::SetRoot(assets.Path().string());
  }

  testsupport::TempAssetFolder assets;
  engine::Engine engine;
};

TEST_F(RestartSceneTest, WithoutATransitionTheRestartLoadsTheReadingRoomPlainly) {
  assets.Write("scenes/探求.json", R"({"objects": [{"name": "ReadingRoom"}]})");
  Data::SetRestartSceneLoader(nullptr);
  Data::Restart();
  engine.StepFrames(1);
  EXPECT_EQ(engine.scenes().ActiveScene().name(), "探求");
  EXPECT_NE(engine::GameObject::FindByName("ReadingRoom"), nullptr);
}

TEST_F(ScenarioProgressTest, EsIsPresentAfterTheTutorialUnlessTheScenarioSendsEsAway) {
  const struct {
    int tutorial;
    const char* scenarioNo;
    bool present;
  } cases[] = {
      {7, "1章-2", true}, {8, "1章-2", true}, {6, "1章-2", false}, {8, "2章-1", false}, {8, "退行", true},
  };
  for (const auto& c : cases) {
    PlayerStatus::SetTutorialLv(c.tutorial);
    Place(c.scenarioNo, "", "");
    EXPECT_EQ(App::Utility::EsExists(), c.present) << "tutorial " << c.tutorial << " at " << c.scenarioNo;
  }
}

TEST_F(ScenarioProgressTest, InstallingTheStoryRulesKeepsTheEconomysOwn) {
  PlayerStatus::Rules saved = PlayerStatus::InstalledRules();
  PlayerStatus::Rules rules = saved;
  rules.tapPower = [] { return EgoPoint(7.0f); };
  PlayerStatus::InstallRules(rules);
  App::ScenarioProgress::Install();
  EXPECT_EQ(PlayerStatus::TapPower(), EgoPoint(7.0f));
  ASSERT_TRUE(PlayerStatus::InstalledRules().scenarioNoChanged);
  PlayerStatus::InstallRules(saved);
}

}  // namespace
