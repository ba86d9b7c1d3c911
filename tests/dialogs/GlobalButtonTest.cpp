// The navigation bar of the shipped header in the menu sample: which button is the current one,
// which are locked during the tutorial, and when each notice mark shows.
#include "dialogs/GlobalButton.h"

#include <gtest/gtest.h>

#include <string>

#include "MenuSceneTest.h"
#include "core/EgoPoint.h"
#include "core/PlayerResult.h"
#include "core/PlayerStatus.h"
#include "data/CounselingResult.h"
#include "data/Data.h"
#include "data/PrizeLevel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scene/SceneTransition.h"

namespace {

using dialogs_test::MenuSceneTest;
using engine::GameObject;

class GlobalButtonTest : public MenuSceneTest {
 protected:
  static GameObject* Button(const std::string& scene) {
    return Find(std::string(HEADER) + "NavigationBar/GlobalButton" + scene);
  }
  static bool PartShows(const std::string& scene, const char* part) { return Button(scene)->Find(part, true)->activeSelf(); }
  static bool Notice(const std::string& scene) { return PartShows(scene, "Notice"); }
};

TEST_F(GlobalButtonTest, TheCurrentSceneIsLitAndTheLibraryAndGoalsStayLockedDuringTheTutorial) {
  enum State { CURRENT, OFF, LOCKED };
  const struct {
    const char* scene;
    int tutorialLv;
    State readingRoom, esRoom, library, goals;
  } cases[] = {
      {"探求", 5, CURRENT, OFF, LOCKED, LOCKED},
      {"探求", 8, CURRENT, OFF, OFF, OFF},
      {"エスの部屋", 8, OFF, CURRENT, OFF, OFF},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " at tutorial step " + std::to_string(c.tutorialLv));
    PlayerStatus::SetScenarioNo("1章-2");
    PlayerStatus::SetTutorialLv(c.tutorialLv);
    LoadSample(c.scene);
    const std::pair<const char*, State> buttons[] = {
        {"探求", c.readingRoom}, {"エスの部屋", c.esRoom}, {"記録室", c.library}, {"目標達成", c.goals}};
    for (const auto& [scene, state] : buttons) {
      SCOPED_TRACE(scene);
      const engine::Color tint = state == CURRENT ? GlobalButton::COLOR_ON
                                 : state == OFF   ? GlobalButton::COLOR_OFF
                                                  : GlobalButton::COLOR_LOCK;
      EXPECT_EQ(Button(scene)->GetComponent<engine::Image>()->color, tint);
      EXPECT_EQ(Button(scene)->GetComponent<engine::Button>()->interactable, state == OFF);
      EXPECT_EQ(PartShows(scene, "Light"), state == CURRENT);
      EXPECT_EQ(PartShows(scene, "Icon"), state != LOCKED);
      EXPECT_EQ(PartShows(scene, "Text"), state != LOCKED);
      EXPECT_EQ(PartShows(scene, "Lock"), state == LOCKED);
      if (state != LOCKED) {
        const engine::Color label = Button(scene)->Find("Text", true)->GetComponent<engine::Text>()->color;
        EXPECT_NEAR(label.r, 0xF3 / 255.f * tint.r, 1e-4) << "the label's paper, tinted";
      }
    }
  }
  // A locked button and the current one take no tap.
  PlayerStatus::SetTutorialLv(5);
  LoadSample("探求");
  Tap(std::string(HEADER) + "NavigationBar/GlobalButton探求");
  Tap(std::string(HEADER) + "NavigationBar/GlobalButton記録室");
  EXPECT_TRUE(SceneTransition::TransitionScreen() == nullptr || !SceneTransition::TransitionScreen()->activeSelf());
}

TEST_F(GlobalButtonTest, NoticesShowWhatCanBeDoneAndWaitWhileTheTutorialRuns) {
  PlayerStatus::SetScenarioNo("1章-2");
  PlayerStatus::SetTutorialLv(8);
  // The first day of play would reach the goal of login days at once.
  PrizeLevel::Set("ログイン日数", 5);
  LoadSample("探求");
  const EgoPoint book = *App::Data::NEXT_BOOK_PRICE();
  const EgoPoint talk = *App::Data::NEXT_SCENARIO_PRICE();
  ASSERT_LT(book, talk) << "the sample's story: the first book costs less than the next talk";

  PlayerStatus::SetEgoPoint(book - EgoPoint(1.f));
  Step(3);
  EXPECT_FALSE(Notice("探求"));
  EXPECT_FALSE(Notice("エスの部屋"));
  PlayerStatus::SetEgoPoint(book);
  Step(3);
  EXPECT_TRUE(Notice("探求"));
  EXPECT_FALSE(Notice("エスの部屋"));
  PlayerStatus::SetEgoPoint(talk);
  Step(3);
  EXPECT_TRUE(Notice("エスの部屋"));

  EXPECT_FALSE(Notice("目標達成"));
  PlayerResult::SetTapCount(500);
  Step(3);
  EXPECT_TRUE(Notice("目標達成")) << "a gift waits";

  EXPECT_FALSE(Notice("記録室"));
  CounselingResult::Set(App::Data::GAME_CLEAR, "クリア");
  Step(3);
  EXPECT_TRUE(Notice("記録室")) << "an unread result";
  CounselingResult::Read(App::Data::GAME_CLEAR);
  Step(3);
  EXPECT_FALSE(Notice("記録室"));

  // During the tutorial only Es's room follows the game; the others keep their state.
  PlayerStatus::SetTutorialLv(5);
  PlayerStatus::SetEgoPoint(EgoPoint());
  PlayerResult::SetTapCount(0);
  Step(3);
  EXPECT_FALSE(Notice("エスの部屋"));
  EXPECT_TRUE(Notice("探求"));
  EXPECT_TRUE(Notice("目標達成"));

  // Chapter 4 away from the epilogue: Es's room always has something.
  PlayerStatus::SetScenarioNo("4章SE-1");
  Step(3);
  EXPECT_TRUE(Notice("エスの部屋"));
}

TEST_F(GlobalButtonTest, TheBarKeepsOneGoalItemPerGoalRow) {
  LoadSample();
  const auto* bar = Find(std::string(HEADER) + "NavigationBar")->GetComponent<GlobalButton>();
  ASSERT_EQ(bar->PrizeList.size(), App::Data::PRIZE_DATA.size());
  EXPECT_EQ(bar->GetPrizeItem(1)->ItemNum, 1);
  EXPECT_EQ(bar->GetPrizeItem(1)->Condition, App::Data::PRIZE_DATA[0][1]);
  EXPECT_EQ(bar->GetPrizeItem(0), nullptr);
  EXPECT_EQ(bar->GetPrizeItem(static_cast<int>(App::Data::PRIZE_DATA.size()) + 1), nullptr);
}

}  // namespace
