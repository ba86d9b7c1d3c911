#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "StorySetup.h"
#include "core/PlayerStatus.h"
#include "data/Data.h"

namespace {

using App::Data;
using ScenarioDataTest = story_test::StorySetup;

TEST(ScenarioNumberTest, RouteAndChapterComeFromTheNumbersText) {
  const struct {
    const char* no;
    const char* route;
    const char* chapter;
  } cases[] = {
      {"1章-1", "", "1章"},     {"3章MU-6", "MU", "3章MU"}, {"4章ID-2", "ID", "4章ID"},
      {"3章SE-1", "SE", "3章SE"}, {"退行", "", "退行"},       {"", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Data::GetRoute(c.no), c.route) << c.no;
    EXPECT_EQ(Data::GetChapterPrefix(c.no), c.chapter) << c.no;
  }
}

TEST_F(ScenarioDataTest, RowsAreFoundByTheirScenarioNumber) {
  EXPECT_EQ(Data::GetScenarioIndex("1章-1"), 0);
  EXPECT_EQ(Data::GetScenarioIndex("3章SE-5"), 9);
  EXPECT_EQ(Data::GetScenarioType("3章MU-2"), "診断2-5");
  EXPECT_EQ(Data::GetScenarioSpecific("2章-2"), "ルート分岐");
  EXPECT_EQ(Data::GetScenarioItemData("1章-3"), (Data::ItemCells{"200", "タップ", "2"}));
  // The credits row has a price, so that the talk list can offer the replay.
  EXPECT_EQ(Data::GetScenarioItemData("エンドロール"), (Data::ItemCells{"0", "", ""}));

  for (const char* missing : {"5章-1", "", "退行"}) {
    EXPECT_EQ(Data::GetScenarioIndex(missing), -1) << missing;
    EXPECT_EQ(Data::GetScenarioType(missing), "") << missing;
    EXPECT_FALSE(Data::GetScenarioItemData(missing)) << missing;
  }
  EXPECT_EQ(Data::GetScenarioSpecific("5章-1"), "");
}

TEST_F(ScenarioDataTest, AnEmptyNumberAsksForTheCurrentScenariosSpecific) {
  Place("2章-1", "", "");
  EXPECT_EQ(Data::GetScenarioSpecific(), "エス不在");
  Place("退行", "", "");
  EXPECT_EQ(Data::GetScenarioSpecific(), "");
}

TEST_F(ScenarioDataTest, ScriptKeysAreOfferedOnlyWhenTheTextTablesHoldThem) {
  texts["[Es]対話23_タイトル"] = "";
  texts["[Es]診断4_問-T"] = "";
  texts["[Es]対話9_結び-1"] = "";
  texts["[Es]診断4_問-T-2"] = "";
  const struct {
    const char* type;
    const char* type1;
    const char* type2;
    int index;
    std::optional<std::string> key;
  } cases[] = {
      {"対話23", "タイトル", "", 0, "[Es]対話23_タイトル"},
      {"診断4", "問", "T", 0, "[Es]診断4_問-T"},
      {"対話9", "結び", "", 1, "[Es]対話9_結び-1"},
      {"診断4", "問", "T", 2, "[Es]診断4_問-T-2"},
      // A negative index adds nothing, like 0.
      {"対話23", "タイトル", "", -1, "[Es]対話23_タイトル"},
      {"対話9", "結び", "", 2, std::nullopt},
      {"対話24", "タイトル", "", 0, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Data::GetScenarioKey(c.type, c.type1, c.type2, c.index), c.key)
        << c.type << " " << c.type1 << " " << c.type2 << " " << c.index;
  }
}

TEST_F(ScenarioDataTest, NextScenarioFollowsTheListAndLeadsRouteEndsIntoTheirChapterFour) {
  const struct {
    const char* current;
    const char* next;
  } cases[] = {
      {"1章-1", "1章-2"},
      {"1章-3", "2章-1"},
      // The route branch itself moves on by list order; the talk that leaves it jumps.
      {"2章-2", "3章ID-1"},
      {"3章ID-6", "4章ID-1"},
      {"3章SE-6", "4章SE-1"},
      {"3章MU-6", "4章MU-1"},
      {"3章MU-5", "3章MU-6"},
      {"4章ID-1", "4章ID-2"},
      {"4章MU-1", "エンドロール"},
      {"エンドロール", ""},
      {"退行", ""},
      {"9章-9", ""},
  };
  for (const auto& c : cases) {
    Place(c.current, Data::GetRoute(c.current), "");
    EXPECT_EQ(Data::GetNextScenarioNo(), c.next) << c.current;
  }
}

TEST_F(ScenarioDataTest, TheNextSpecificIsEmptyAtTheEndOfTheStory) {
  Place("2章-1", "", "");
  EXPECT_EQ(Data::GetNextScenarioSpecific(), "ルート分岐");
  Place("3章MU-6", "MU", "MU");
  EXPECT_EQ(Data::GetNextScenarioSpecific(), "エンディング");
  // Without a next scenario the current one's marker must not be reported as the next's.
  Place("エンドロール", "", "");
  EXPECT_EQ(Data::GetNextScenarioSpecific(), "");
}

TEST_F(ScenarioDataTest, GoingToTheNextScenarioStoresItAndItsRoute) {
  Place("3章SE-6", "SE", "SE");
  Data::GoToNextScenario();
  EXPECT_EQ(PlayerStatus::ScenarioNo(), "4章SE-1");
  EXPECT_EQ(PlayerStatus::Route(), "SE");

  // At the end of the story there is nowhere to go, and the place is kept.
  Place("エンドロール", "", "");
  Data::GoToNextScenario();
  EXPECT_EQ(PlayerStatus::ScenarioNo(), "エンドロール");
}

}  // namespace
