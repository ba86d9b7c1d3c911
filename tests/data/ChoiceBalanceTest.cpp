#include "data/ChoiceBalance.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StorySetup.h"
#include "core/PlayerResult.h"
#include "core/PlayerStatus.h"
#include "data/UserChoice.h"

namespace {

using App::ChoiceBalance;

class ChoiceBalanceTest : public story_test::StorySetup {
 protected:
  // Answers `law` dialogues with "Law" and `chaos` with "Chaos", out of a list long enough.
  void Answer(int law, int chaos) {
    App::Data::CHOICE_TYPE_LIST.clear();
    for (int i = 0; i < law + chaos; ++i) {
      std::string title = "対話" + std::to_string(100 + i);
      App::Data::CHOICE_TYPE_LIST.push_back(title);
      UserChoice::Set(title, i < law ? "Law" : "Chaos");
    }
  }
};

TEST_F(ChoiceBalanceTest, OnlyDialogueAnswersCountTowardsTheBalance) {
  UserChoice::Set("対話1", "Law");
  UserChoice::Set("対話2", "Law");
  UserChoice::Set("対話3", "Chaos");
  UserChoice::Set("対話4", "Neutral");
  // A diagnosis records its own answer words, which say nothing of law and chaos.
  UserChoice::Set("診断1", "Law");
  // An answer to a dialogue the list does not hold comes from other master data.
  UserChoice::Set("対話99", "Law");
  EXPECT_EQ(ChoiceBalance::LCType(), 1);
  EXPECT_EQ(PlayerStatus::LCType(), 1);
}

TEST_F(ChoiceBalanceTest, TheTrendLeansOnlyBeyondThreeEitherWay) {
  const struct {
    int law;
    int chaos;
    const char* trend;
  } cases[] = {
      {0, 0, "Neutral"}, {3, 0, "Neutral"}, {0, 3, "Neutral"}, {4, 0, "Law"}, {0, 4, "Chaos"}, {5, 1, "Law"},
  };
  for (const auto& c : cases) {
    Answer(c.law, c.chaos);
    EXPECT_EQ(PlayerStatus::LCTypeTrend(), c.trend) << c.law << " law, " << c.chaos << " chaos";
  }
}

TEST_F(ChoiceBalanceTest, TheRouteTrendOpensMUOnlyAfterBothEndingsWithABalancedRecord) {
  const struct {
    const char* route;
    const char* endings;
    int law;
    int chaos;
    const char* trend;
  } cases[] = {
      {"", "", 0, 0, "SE"},
      {"", "", 0, 1, "ID"},
      {"", "ID", 0, 0, "SE"},
      {"", "IDSE", 0, 0, "MU"},
      {"", "SEID", 3, 0, "MU"},
      {"", "IDSE", 0, 4, "ID"},
      {"", "IDSE", 4, 0, "SE"},
      // Once the story is on a route, that is where it leans.
      {"MU", "", 0, 4, "MU"},
      {"ID", "IDSE", 0, 0, "ID"},
  };
  for (const auto& c : cases) {
    Answer(c.law, c.chaos);
    PlayerStatus::SetRoute(c.route);
    PlayerResult::SetEnding(c.endings);
    EXPECT_EQ(PlayerStatus::RouteTrend(), c.trend)
        << "route " << c.route << ", endings " << c.endings << ", " << c.law << " law, " << c.chaos << " chaos";
  }
}

}  // namespace
