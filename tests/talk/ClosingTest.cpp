// The end of a talk in Es's room: the route jumps of the two route branches, a replay that pays
// and moves nothing, a borrowed book's reading time, a book given back and the daily greeting's
// bonus.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "TalkPlayer.h"
#include "core/PlayerResult.h"
#include "core/PlayerStatus.h"
#include "core/TimeManager.h"
#include "core/TovenikTime.h"
#include "core/Utility.h"
#include "data/BookLevel.h"
#include "data/Data.h"
#include "data/UserChoice.h"
#include "dialogs/DialogEgo.h"
#include "engine/ui/Text.h"
#include "talk/TalkItem.h"

namespace {

using App::Data;

class ClosingTest : public talk_test::TalkPlayer {
 protected:
  void StartAt(const std::string& scenarioNo) {
    PlayerStatus::SetScenarioNo(scenarioNo);
    SetEgo("999Z");
    EnterRoom();
    WaitForCurtain();
  }
  // The path of the epilogue's button of that name, brought into view.
  std::string EpilogueButton(std::string_view name) {
    engine::GameObject* button = nullptr;
    for (TalkItem* item : Room()->gameObject()->GetComponentsInChildren<TalkItem>())
      if (engine::GameObject* found = item->gameObject()->Find(name)) button = found;
    if (button == nullptr) return std::string(name) + " is not in the list";
    BringIntoView(button->GetComponentInParent<TalkItem>()->ScenarioNo);
    return button->Path();
  }
  void PlayCurrent() {
    const std::string no = PlayerStatus::ScenarioNo();
    BringIntoView(no);
    Tap(RowButton(no));
    Play(2);
  }
  // The choices of a route's picture book, which Es never offers to skip, endings or not.
  static PlayerChoices RouteBook(PlayerChoices choices = {}) {
    choices.moment = [](const std::string& moment) { EXPECT_NE(moment, "skip") << "a route's book is never skipped"; };
    return choices;
  }
  // Answers every dialogue question of chapters 1 and 2 the same way.
  static void Answered(const std::string& answer) {
    for (const std::string& type : Data::CHOICE_TYPE_LIST)
      if (type.find("対話") != std::string::npos) UserChoice::Set(type, answer);
  }
};

// Leaving chapter 2's route branch chooses the route by the player's leaning: chaos leads to ID,
// law to SE, and a balanced record after both endings to MU.
TEST_F(ClosingTest, ChapterTwosBranchChoosesTheRouteByTheLeaning) {
  struct Case {
    const char* answers;
    const char* endings;
    const char* route;
  } cases[] = {{"Chaos", "", "ID"}, {"Law", "", "SE"}, {"Neutral", "IDSE", "MU"}, {"Neutral", "ID", "SE"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.answers) + " after " + c.endings);
    Answered(c.answers);
    PlayerResult::SetEnding(c.endings);
    PlayerStatus::SetRoute("");
    PlayerStatus::SetRoute3("");
    StartAt("2章-7");
    PlayCurrent();
    PlayTalk(RouteBook());
    PlayUntil([] { return TalkOver(); }, 600);
    EXPECT_EQ(PlayerStatus::ScenarioNo(), "3章" + std::string(c.route) + "-1");
    EXPECT_EQ(PlayerStatus::Route(), c.route);
    EXPECT_EQ(PlayerStatus::Route3(), c.route);
  }
}

// The MU route's picture book can still turn the route at its last page: the first answer leads
// to the end of SE, the second to the end of ID, the third keeps the MU route.
TEST_F(ClosingTest, TheMUBooksLastPageTurnsOrKeepsTheRoute) {
  struct Case {
    const char* answer;
    const char* next;
    const char* route;
  } cases[] = {{"ChoiceLaw", "3章SE-6", "SE"}, {"ChoiceChaos", "3章ID-6", "ID"}, {"ChoiceNeutral", "3章MU-6", "MU"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    PlayerResult::SetEnding("IDSE");
    PlayerStatus::SetScenarioNo("3章MU-5");
    PlayerStatus::SetRoute("MU");
    PlayerStatus::SetRoute3("MU");
    StartAt("3章MU-5");
    PlayerChoices choices;
    choices.answer = [&](const std::vector<std::string>& buttons) {
      for (const std::string& button : buttons)
        if (button == c.answer) return button;
      return buttons.front();
    };
    PlayCurrent();
    PlayTalk(RouteBook(choices));
    PlayUntil([] { return TalkOver(); }, 600);
    EXPECT_EQ(PlayerStatus::ScenarioNo(), c.next);
    EXPECT_EQ(PlayerStatus::Route(), c.route);
    EXPECT_EQ(PlayerStatus::Route3(), "MU") << "chapter 3 stays listed under the route it was entered with";
  }
}

// A cleared talk played again pays nothing and moves the story nowhere.
TEST_F(ClosingTest, AReplayPaysNothingAndMovesNothing) {
  StartAt("1章-5");
  const EgoPoint before = PlayerStatus::EgoPoint();
  SceneTalk* room = Room();
  room->ScenarioNo = "1章-3";
  room->ScenarioType = Data::GetScenarioType("1章-3");
  room->RetryWithReward();
  PlayTalk(PlayerChoices{});
  PlayUntil([] { return TalkOver(); }, 600);
  EXPECT_EQ(PlayerStatus::ScenarioNo(), "1章-5");
  EXPECT_EQ(PlayerStatus::EgoPoint(), before);
  EXPECT_TRUE(Find(std::string(SceneTalk::TALK_AREA))->activeSelf()) << "Es waits again";
}

// Borrowing a book starts its reading time: the hours of the parameter and 0.9 s more.
TEST_F(ClosingTest, ABorrowedBookIsReadForItsHoursAndALittleMore) {
  PlayerResult::SetEnding("IDSEMU");
  PlayerStatus::SetReadingBookList("");
  StartAt("4章MU-1");
  Tap(EpilogueButton(TalkItem::BORROW_BOOK_BUTTON));
  PlayTalk(PlayerChoices{});
  PlayUntil([] { return TalkOver(); }, 600);
  EXPECT_GE(PlayerStatus::ReadingBook(), 1);
  const double hours = App::Utility::GetIntParameter("読書時間");
  EXPECT_NEAR(TimeManager::GetGapTime(TimeManager::TYPE::END_BOOK).TotalSeconds(), hours * 3600 + 0.9, 1);
}

// Giving a book back records it and empties the hand; with thirty books recorded already the
// row plays no level-up.
TEST_F(ClosingTest, ABookGivenBackIsRecordedAndAFullListPlaysNoEffect) {
  struct Case {
    size_t recorded;
    bool effect;
  } cases[] = {{29, true}, {30, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.recorded);
    PlayerResult::SetEnding("IDSEMU");
    const std::string list(c.recorded, '1');
    PlayerStatus::SetReadingBookList(list);
    PlayerStatus::SetReadingBook(5);
    TimeManager::Reset(TimeManager::TYPE::END_BOOK, TimeSpan::FromSeconds(0));
    StartAt("4章MU-1");
    const std::string button = EpilogueButton(TalkItem::RETURN_BOOK_BUTTON);
    engine::GameObject* row = engine::InputSimulator::FindPath(button)->parent();
    engine::GameObject* effect = row->Find(TalkItem::RANK_UP_EFFECT, true);
    ASSERT_NE(effect, nullptr);
    Tap(button);
    PlayTalk(PlayerChoices{});
    bool shown = false;
    for (int frame = 0; frame < 150; ++frame, Play(1)) shown = shown || effect->activeSelf();
    EXPECT_EQ(PlayerStatus::ReadingBookList(), list + "5");
    EXPECT_EQ(PlayerStatus::ReadingBook(), 0);
    EXPECT_EQ(shown, c.effect);
  }
}

// The daily greeting pays the hours of income its answer's parameter names, as the bonus dialog
// shows it (with the dialog's own factor).
TEST_F(ClosingTest, TheDailyGreetingPaysTheHoursOfItsAnswer) {
  PlayerResult::SetEnding("IDSEMU");
  PlayerStatus::SetEnableDailyBonus(true);
  BookLevel::Set("1", 3);
  Data::UpdateEgoPerSecond();
  ASSERT_GT(PlayerStatus::EgoPerSecond(), EgoPoint());
  StartAt("4章MU-1");
  // The speed of the game while Es talks; the open dialog stops it.
  const float speed = Tovenik::Time::gameSpeed();
  ASSERT_GT(speed, 0);
  Tap(EpilogueButton(TalkItem::DAILY_BUTTON));
  PlayerChoices choices;
  choices.answer = [](const std::vector<std::string>& buttons) {
    EXPECT_EQ(std::set<std::string>(buttons.begin(), buttons.end()),
              (std::set<std::string>{"ChoicePerfect", "ChoiceGood", "ChoiceNormal"}));
    return std::string("ChoicePerfect");
  };
  PlayTalk(choices);
  ASSERT_TRUE(DialogOpen(SceneTalk::DAILY_BONUS_DIALOG));
  Play(DIALOG_OPENING_FRAMES);
  const float seconds = static_cast<float>(App::Utility::GetIntParameter("日替わりPerfect")) * 3600 * speed;
  const float factor = static_cast<float>(App::Utility::GetIntParameter(DialogEgo::DAILY_BONUS_PARAMETER));
  engine::GameObject* banner =
      DialogManager::Instance()->GetDialog(SceneTalk::DAILY_BONUS_DIALOG)->gameObject()->Find("EgoBanner/EgoText", true);
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->GetComponent<engine::Text>()->text, (PlayerStatus::EgoPerSecond() * seconds * factor).ToString());
  EXPECT_FALSE(PlayerStatus::EnableDailyBonus()) << "taken";
}

}  // namespace
