// The list of talks in Es's room: which rows a chapter shows, in what state, and what the rows'
// buttons do, on the shipped scenario list.
#include <gtest/gtest.h>

#include <set>

#include "TalkPlayer.h"
#include "core/PlayerStatus.h"
#include "core/SettingsStore.h"
#include "core/TimeManager.h"
#include "data/Data.h"
#include "engine/ui/CanvasGroup.h"
#include "talk/TalkScript.h"

namespace {

using engine::GameObject;

class TalkListTest : public talk_test::TalkPlayer {
 protected:
  // The rows of the list, top to bottom, by scenario number.
  static std::vector<std::string> Rows() {
    std::vector<std::pair<float, std::string>> placed;
    for (TalkItem* item :
         Room()->gameObject()->Find(SceneTalk::ITEM_CONTAINER, true)->GetComponentsInChildren<TalkItem>())
      placed.emplace_back(-item->transform().anchoredPosition().y, item->ScenarioNo);
    std::sort(placed.begin(), placed.end());
    std::vector<std::string> numbers;
    for (auto& [y, number] : placed) numbers.push_back(number);
    return numbers;
  }
  static std::string Title(const std::string& scenarioNo) {
    return Row(scenarioNo)->gameObject()->Find(TalkItem::TITLE_TEXT, true)->GetComponent<engine::Text>()->text;
  }
  static std::string ButtonText(const std::string& scenarioNo) {
    GameObject* button = engine::InputSimulator::FindPath(RowButton(scenarioNo));
    return button->GetComponentInChildren<engine::Text>()->text;
  }
  static std::string ButtonName(const std::string& scenarioNo) {
    GameObject* button = engine::InputSimulator::FindPath(RowButton(scenarioNo));
    return button != nullptr ? button->name() : std::string();
  }
  static bool Pressable(const std::string& scenarioNo) {
    GameObject* button = engine::InputSimulator::FindPath(RowButton(scenarioNo));
    return button != nullptr && button->GetComponent<engine::Button>()->interactable;
  }
};

TEST_F(TalkListTest, AChapterListsItsTalksClearedCurrentAndLocked) {
  PlayerStatus::SetScenarioNo("1章-3");
  SetEgo("400A");
  EnterRoom();

  // Every talk of chapter 1 with a price, numbered in the chapter; Es's absence is not listed.
  EXPECT_EQ(Rows(), (std::vector<std::string>{"1章-1", "1章-2", "1章-3", "1章-4", "1章-5", "1章-6"}));
  EXPECT_EQ(Title("1章-2"), "1-2 " + TextLocalization::Get("[Es]対話2_タイトル"));

  // Cleared: a replay, dimmed; no price.
  for (const char* cleared : {"1章-1", "1章-2"}) {
    EXPECT_EQ(ButtonName(cleared), TalkItem::RETRY_BUTTON) << cleared;
    EXPECT_EQ(ButtonText(cleared), TextLocalization::Get("[UI]ScenarioRetryButton/TextNoAd"));
    EXPECT_TRUE(Row(cleared)->IsActive());
  }
  // The current one: its price, pressable once the player has enough EGO.
  EXPECT_EQ(ButtonName("1章-3"), TalkItem::SCENARIO_BUTTON);
  EXPECT_EQ(ButtonText("1章-3"), "500.00 A");
  EXPECT_TRUE(Row("1章-3")->IsActive());
  EXPECT_FALSE(Pressable("1章-3")) << "400 A is less than 500 A";
  SetEgo("500A");
  Step(3);
  EXPECT_TRUE(Pressable("1章-3"));
  // The ones after it: grey and locked, whatever the player holds.
  SetEgo("999Z");
  Step(3);
  for (const char* locked : {"1章-4", "1章-5", "1章-6"}) {
    EXPECT_FALSE(Row(locked)->IsActive()) << locked;
    EXPECT_FALSE(Pressable(locked)) << locked;
  }
  // The filter lies over the rows after the current one.
  EXPECT_FLOAT_EQ(Find(std::string(SceneTalk::SCENARIO_FILTER))->transform().anchoredPosition().y,
                  -3 * SceneTalk::ROW_STEP - SceneTalk::FILTER_OFFSET);
}

// The epilogue room of the MU route: the standing items, then every talk of the story as a
// memory with its route, then the credits; no filter.
TEST_F(TalkListTest, TheEpilogueListsStandingItemsAndTheMemories) {
  PlayerStatus::SetScenarioNo("4章MU-1");
  PlayerStatus::SetEnableDailyBonus(false);
  SetEgo("1A");
  EnterRoom();

  const std::vector<std::string> rows = Rows();
  ASSERT_GE(rows.size(), 10u);
  EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.begin() + 8),
            (std::vector<std::string>{"4章MU-1", "4章MU-2", "4章MU-3", "4章MU-4", "4章MU-5", "4章MU-6", "4章MU-7",
                                      "4章MU-8"}));
  EXPECT_EQ(ButtonName("4章MU-1"), TalkItem::DAILY_BUTTON);
  EXPECT_FALSE(Pressable("4章MU-1")) << "today's greeting was had";
  EXPECT_EQ(ButtonName("4章MU-2"), TalkItem::SMALL_TALK_BUTTON);
  EXPECT_EQ(ButtonText("4章MU-2"), TextLocalization::Get("[UI]TalkButton/Text"));
  EXPECT_EQ(ButtonName("4章MU-3"), TalkItem::GLASSES_BUTTON);
  EXPECT_EQ(ButtonName("4章MU-4"), TalkItem::BORROW_BOOK_BUTTON);
  EXPECT_FALSE(Pressable("4章MU-4")) << "a book costs more than 1 A";
  EXPECT_EQ(ButtonName("4章MU-5"), "自我とエス(ID)Button");
  EXPECT_EQ(ButtonName("4章MU-8"), TalkItem::RESTART_BUTTON_MU) << "the MU restart is a talk";

  // Memories: every listed talk from chapter 1 to the MU end, with its route, then the credits.
  EXPECT_EQ(rows[8], "1章-1");
  EXPECT_EQ(ButtonName("1章-1"), TalkItem::RETRY_NO_AD_BUTTON);
  EXPECT_EQ(ButtonText("1章-1"), TextLocalization::Get("[UI]RememberButton/Text"));
  EXPECT_EQ(Title("3章MU-2"), "3-2 " + TextLocalization::Get("[Es]対話20_タイトル") + " (MU)");
  EXPECT_EQ(Title("3章ID-1"), "3-1 " + TextLocalization::Get("[Es]対話9_タイトル") + " (ID)")
      << "every route is remembered";
  EXPECT_EQ(rows.back(), TalkItem::END_ROLL);
  EXPECT_EQ(Title(std::string(TalkItem::END_ROLL)), "3-X " + TextLocalization::Get("[Es]対話23_タイトル"));
  EXPECT_GE(-Row("1章-1")->transform().anchoredPosition().y, SceneTalk::REMEMBER_OFFSET);
  EXPECT_FALSE(Find(std::string(SceneTalk::SCENARIO_FILTER))->activeSelf());
  EXPECT_TRUE(
      Find(std::string(SceneTalk::ITEM_CONTAINER) + "/" + std::string(SceneTalk::REMEMBER_SCROLL))->activeSelf());
}

// The book review row follows the borrowed book: one to borrow, the reading time counting down,
// one to give back.
TEST_F(TalkListTest, TheBookReviewShowsWhatIsBorrowed) {
  PlayerStatus::SetScenarioNo("4章MU-1");
  SetEgo("999Z");
  TimeManager::Reset(TimeManager::TYPE::END_BOOK, TimeSpan::FromSeconds(2 * 3600 + 5 * 60 + 9));
  PlayerStatus::SetReadingBook(3);
  EnterRoom();
  EXPECT_EQ(ButtonName("4章MU-4"), TalkItem::RETURN_BOOK_BUTTON);
  EXPECT_FALSE(Pressable("4章MU-4")) << "not before the book is read";
  EXPECT_EQ(ButtonText("4章MU-4"),
            TextLocalization::Get("[UI]ReadingButton/Text")
                .replace(TextLocalization::Get("[UI]ReadingButton/Text").find("{0}"), 3, "2:05:09"));
  EXPECT_EQ(Row("4章MU-4")->gameObject()->Find(TalkItem::BOOK_TEXT, true)->GetComponent<engine::Text>()->text,
            TextLocalization::Get("[Es]本を借りる1_9選択肢-3"));

  // Once the time is up the book can be given back.
  Pass(std::chrono::hours(3));
  Step(5);
  EXPECT_EQ(ButtonName("4章MU-4"), TalkItem::RETURN_BOOK_BUTTON);
  EXPECT_TRUE(Pressable("4章MU-4"));
  EXPECT_EQ(ButtonText("4章MU-4"), TextLocalization::Get("[UI]GetBackButton/Text"));
}

// A standing talk never plays the variant it played last, unless it has only one; the first
// book borrowed is always the first variant.
TEST_F(TalkListTest, StandingTalksPickAVariantThatDidNotPlayLastTime) {
  EnterRoom();
  SceneTalk* room = Room();
  std::set<std::string> seen;
  std::string last;
  for (int i = 0; i < 40; ++i) {
    const std::string variant = room->PickVariant("雑談");
    EXPECT_NE(variant, last);
    last = variant;
    seen.insert(variant);
  }
  EXPECT_EQ(seen.size(), 5u) << "雑談COUNT is 5";
  for (int i = 0; i < 5; ++i) EXPECT_EQ(room->PickVariant("自我とエス(ID)"), "自我とエス(ID)1");
  PlayerStatus::SetReadingBookList("");
  for (int i = 0; i < 5; ++i) EXPECT_EQ(room->PickVariant(std::string(TalkScript::BORROW_BOOK)), "本を借りる1");
}

// With too little EGO the row cannot be pressed, and even a click that reaches the room (as the
// developer console or a stale tap could send) starts nothing and takes nothing.
TEST_F(TalkListTest, ATalkThatCannotBePaidChangesNothing) {
  SetEgo("49A");
  EnterRoom();
  const std::string button = RowButton("1章-1");
  ASSERT_FALSE(Pressable("1章-1"));
  ASSERT_TRUE(engine::InputSimulator::Tap(button));
  EXPECT_FALSE(Room()->IsTalking());
  Room()->OnClick(engine::InputSimulator::FindPath(button));
  Step(60);
  EXPECT_FALSE(Room()->IsTalking());
  EXPECT_EQ(PlayerStatus::EgoPoint().ToString(), "49.00 A");
  EXPECT_EQ(PlayerStatus::ScenarioNo(), "1章-1");
  EXPECT_TRUE(Find(std::string(SceneTalk::TALK_ITEM_GROUP))->activeSelf());
}

// Chapter 1 bought talk by talk: each purchase pays, moves the story on and unlocks the next
// row (a counseling once its result card is approved), until Es goes out after the last one
// and the room stays grey.
TEST_F(TalkListTest, ChapterOneIsBoughtTalkByTalkUntilEsGoesOut) {
  SetEgo("999Z");
  EnterRoom();
  for (const char* talk : {"1章-1", "1章-2", "1章-3", "1章-4", "1章-5", "1章-6"}) {
    ASSERT_EQ(PlayerStatus::ScenarioNo(), talk);
    const EgoPoint before = PlayerStatus::EgoPoint();
    const EgoPoint price = *Row(talk)->Price;
    BringIntoView(talk);
    ASSERT_TRUE(engine::InputSimulator::Tap(RowButton(talk))) << talk;
    ASSERT_TRUE(Room()->IsTalking()) << talk;
    PlayTalk(PlayerChoices{});
    ASSERT_FALSE(Room()->IsTalking()) << talk;
    EXPECT_EQ(PlayerStatus::EgoPoint(), before - price) << talk;
    EXPECT_EQ(ButtonName(talk), TalkItem::RETRY_BUTTON) << talk;
    Step(240);
  }
  EXPECT_EQ(PlayerStatus::ScenarioNo(), "1章-7");
  EXPECT_FALSE(SceneTalk::IsWearingGlasses()) << "the glasses of the third talk came off again";
  for (const char* row : {"1章-1", "1章-6"}) EXPECT_FALSE(Row(row)->IsActive()) << "Es is out: " << row;
  EXPECT_FALSE(Find(std::string(SceneTalk::TALK_AREA))->activeSelf());
  EXPECT_EQ(Find(std::string(SceneTalk::ES_MAIN))->GetComponent<engine::CanvasGroup>()->alpha, 0) << "Es faded out";
}

// The butterfly of Es's room comes once its time is up and income runs, not before.
TEST_F(TalkListTest, TheButterflyComesWhenItsTimeIsUp) {
  EnterRoom();
  GameObject* butterfly = Find(std::string(SceneTalk::BUTTERFLY_BONUS));
  Step(10);
  EXPECT_FALSE(butterfly->activeSelf()) << "never armed";
  TimeManager::Set(TimeManager::TYPE::NEXT_BONUS_ES, TimeManager::Now() - TimeSpan::FromSeconds(1));
  Step(10);
  EXPECT_FALSE(butterfly->activeSelf()) << "no income yet";
  App::Data::SetEgoPerSecond(*EgoPoint::CreateInstance("1"));
  Step(10);
  EXPECT_TRUE(butterfly->activeSelf());
}

}  // namespace
