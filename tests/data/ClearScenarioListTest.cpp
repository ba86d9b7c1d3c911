#include "data/ClearScenarioList.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StorySetup.h"
#include "core/TimeManager.h"
#include "data/Data.h"
#include "engine/DeviceClock.h"

namespace {

using App::ClearScenarioList;
using App::Data;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ClearScenarioListTest = story_test::StorySetup;

using Keys = std::vector<std::string>;

TEST_F(ClearScenarioListTest, TheClearedScenariosAreThoseBeforeTheCurrentOneOnThePlayersPath) {
  const Keys shared = {"1章-1", "1章-2", "1章-3", "2章-1", "2章-2"};
  auto with = [&](Keys more) {
    Keys keys = shared;
    keys.insert(keys.end(), more.begin(), more.end());
    return keys;
  };
  const struct {
    const char* scenarioNo;
    const char* route;
    const char* route3;
    Keys cleared;
  } cases[] = {
      {"1章-1", "", "", {}},
      {"2章-1", "", "", {"1章-1", "1章-2", "1章-3"}},
      {"3章SE-6", "SE", "SE", with({"3章SE-1", "3章SE-5"})},
      {"4章ID-2", "ID", "ID", with({"3章ID-1", "3章ID-5", "3章ID-6", "4章ID-1"})},
      {"3章MU-5", "MU", "MU", with({"3章MU-1", "3章MU-2", "3章MU-3", "3章MU-4"})},
      // The MU route turned to ID inside chapter 3: the MU episodes before the turn count,
      // then the route's own fifth one, but never MU's fifth.
      {"3章ID-6", "ID", "MU", with({"3章MU-1", "3章MU-2", "3章MU-3", "3章MU-4", "3章ID-5"})},
      // In chapter 4 the turned route's chapter end counts too.
      {"4章SE-2", "SE", "MU", with({"4章SE-1", "3章MU-1", "3章MU-2", "3章MU-3", "3章MU-4", "3章SE-5", "3章SE-6"})},
      // The MU ending counts every shared and MU scenario, whatever route was entered.
      {"4章MU-1", "MU", "ID", with({"3章MU-1", "3章MU-2", "3章MU-3", "3章MU-4", "3章MU-5", "3章MU-6"})},
      {"退行", "", "", {}},
  };
  for (const auto& c : cases) {
    EXPECT_THAT(ClearScenarioList::Build(c.scenarioNo, c.route, c.route3, Data::SCENARIO_DATA_KEY),
                ElementsAreArray(c.cleared))
        << c.scenarioNo << " on " << c.route << " entered on " << c.route3;
  }
}

TEST_F(ClearScenarioListTest, TheListIsBuiltFromTheStoredStoryOnFirstRead) {
  Place("1章-2", "", "");
  EXPECT_THAT(Data::CLEAR_SCENARIO_LIST(), ElementsAre("1章-1"));
  // It is kept until the story changes.
  Place("2章-1", "", "");
  EXPECT_THAT(Data::CLEAR_SCENARIO_LIST(), ElementsAre("1章-1"));
  Data::UpdateClearScenarioList();
  EXPECT_THAT(Data::CLEAR_SCENARIO_LIST(), ElementsAre("1章-1", "1章-2", "1章-3"));
}

TEST_F(ClearScenarioListTest, ReachingBeyondTheThirdEpisodeArmsTheFirstButterflyBonusesOnce) {
  using TYPE = TimeManager::TYPE;
  engine::ScopedFakeClock clock;
  Place("1章-3", "", "");
  Data::UpdateClearScenarioList();
  EXPECT_EQ(TimeManager::Get(TYPE::NEXT_BONUS_ES), TimeSpan::MaxValue());

  Place("2章-1", "", "");
  Data::UpdateClearScenarioList();
  TimeSpan now = TimeManager::Now();
  EXPECT_EQ(TimeManager::Get(TYPE::NEXT_BONUS_ES), now + TimeSpan::FromSeconds(12));
  EXPECT_EQ(TimeManager::Get(TYPE::NEXT_BONUS_BOOK), now);

  // A deadline that is set already is the player's to wait for.
  TimeManager::Set(TYPE::NEXT_BONUS_ES, now + TimeSpan::FromMinutes(15));
  Place("2章-2", "", "");
  Data::UpdateClearScenarioList();
  EXPECT_EQ(TimeManager::Get(TYPE::NEXT_BONUS_ES), now + TimeSpan::FromMinutes(15));
}

}  // namespace
