// Es's room played headless through real taps and keys, drawn off screen as a window would
// show it; the pictures of each step are kept under build/test-output/screenshots/EsRoom to be
// looked at.
#include <gtest/gtest.h>

#include "EsRoomTest.h"
#include "core/PlayerStatus.h"
#include "core/TovenikSettings.h"
#include "data/Data.h"
#include "data/UserChoice.h"
#include "engine/platform/Application.h"
#include "support/Screenshots.h"
#include "talk/TalkScript.h"

namespace {

using engine::InputSimulator;

class EsRoomPlayTest : public talk_test::EsRoomTest {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(app.OpenHeadless(&error)) << error;
    EsRoomTest::SetUp();
  }

  // Writes what the screen shows now, after checking that every text shown is readable.
  void Screenshot(const std::string& name) {
    Step(1);
    testsupport::Screenshot(engine, "EsRoom", name);
  }

  engine::Application app{engine};
};

// The first talk of chapter 1 bought and played by a player who walks in from the reading room
// through the navigation bar, past the tutorial.
TEST_F(EsRoomPlayTest, APlayerWalksInBuysTheFirstTalkAndPlaysItToItsEnd) {
  SetEgo("60A");
  LoadScene("探求");
  Step(10);
  ASSERT_TRUE(InputSimulator::Tap("探求/UICanvas/UI_Header/NavigationBar/GlobalButtonエスの部屋"));
  StepUntil([this] { return engine.scenes().ActiveScene().name() == ROOM; }, 300);
  WaitForCurtain();
  ASSERT_NE(Room(), nullptr);

  // Waiting: the chapter's talks, the first one to buy, the others locked behind the filter.
  ASSERT_NE(Row("1章-1"), nullptr);
  EXPECT_TRUE(Row("1章-1")->IsActive());
  EXPECT_FALSE(Row("1章-2")->IsActive());
  EXPECT_TRUE(Find("UICanvas/UI1/TalkArea")->activeSelf());
  Screenshot("01-waiting-list-with-locked-items");

  ASSERT_TRUE(InputSimulator::Tap(RowButton("1章-1")));
  EXPECT_TRUE(Room()->IsTalking());
  EXPECT_FALSE(Find("UICanvas/UI2/TalkItemGroup")->activeSelf()) << "the list leaves while Es talks";

  // Every line by a tap; the question by the key "2", the second button from the top.
  std::vector<std::string> shown;
  std::string answered;
  for (int step = 0; step < 60; ++step) {
    StepToNextWait();
    if (!Room()->IsTalking()) break;
    if (AnswersReady()) {
      const std::vector<std::string> answers = AnswersOnScreen();
      ASSERT_EQ(answers.size(), 3u);
      answered = answers[1];
      shown.push_back(Shown());
      Screenshot("04-question-with-three-answers");
      PressKey(SDLK_2);
      continue;
    }
    shown.push_back(Shown());
    if (Shown() == "[Es]対話1_1") Screenshot("02-talking-main-face");
    if (Shown() == "[Es]対話1_5") Screenshot("03-talking-smile");
    TapLine();
  }
  ASSERT_FALSE(Room()->IsTalking()) << "the talk did not end";
  WaitForCurtain();
  Step(30);
  Screenshot("05-level-up");

  // What the script says: the introduction, lines 1 to 8, the question and the reply to the
  // answer given, line 10 in the variant of the route the choice leans to, 11, the closing.
  ASSERT_FALSE(answered.empty());
  EXPECT_EQ(UserChoice::Get("対話1"), answered);
  const int lcType = answered == "Law" ? 1 : answered == "Chaos" ? -1 : 0;
  EXPECT_EQ(PlayerStatus::LCType(), lcType);
  EXPECT_EQ(PlayerStatus::LCTypeTrend(), "Neutral");
  const std::string route = lcType < 0 ? "ID" : "SE";
  EXPECT_EQ(PlayerStatus::RouteTrend(), route);
  std::vector<std::string> expected = {"[Es]対話1_導入-1", "[Es]対話1_導入-2"};
  for (int line = 1; line <= 8; ++line) expected.push_back("[Es]対話1_" + std::to_string(line));
  expected.push_back("[Es]対話1_9問");
  for (int k = 1; k <= 2; ++k) expected.push_back("[Es]対話1_9回答-" + answered + "-" + std::to_string(k));
  expected.insert(expected.end(),
                  {"[Es]対話1_10分岐-" + route, "[Es]対話1_11", "[Es]対話1_結び-1", "[Es]対話1_結び-2"});
  EXPECT_EQ(shown, expected);

  // Paid, moved on, and the next talk offered.
  EXPECT_EQ(PlayerStatus::ScenarioNo(), "1章-2");
  EXPECT_EQ(PlayerStatus::EgoPoint().ToString(), "10.00 A");
  ASSERT_NE(Row("1章-1"), nullptr);
  EXPECT_EQ(RowButton("1章-1"), std::string(LIST) + "ScenarioItem1章-1/ScenarioRetryButton") << "cleared: a replay";
  EXPECT_TRUE(Row("1章-2")->IsActive());
  EXPECT_TRUE(Find("UICanvas/UI2/TalkItemGroup")->activeSelf());
  Step(240);
  EXPECT_NEAR(Find("UICanvas/UI2/TalkItemGroup/Viewport/ScenarioFilter")->transform().anchoredPosition().y,
              -2 * SceneTalk::ROW_STEP - SceneTalk::FILTER_OFFSET, 1)
      << "the filter uncovers the second talk";
  Screenshot("06-next-talk-uncovered");
}

// Es in the two views of the counselings, each with a line in its frame.
TEST_F(EsRoomPlayTest, EsFromTheSideAndFromBelow) {
  EnterRoom();
  // As in a talk, the list has gone.
  Find("UICanvas/UI2/TalkItemGroup")->SetActive(false);
  Find("UICanvas/UI_Footer")->SetActive(false);
  for (auto [type, shot] : {std::pair{"診断2-1", "07-from-the-side"}, std::pair{"診断3-1", "08-from-below"}}) {
    SceneTalk* room = Room();
    room->ScenarioType = type;
    room->StartRoutine(room->SetEsStatus(type), "test");
    WaitForCurtain();
    room->StartRoutine(room->SetComment(std::string(TalkScript::REMARK_NORMAL), "[Es]対話1_3"), "test");
    Step(20);
    EXPECT_TRUE(FrameShown()) << type;
    Screenshot(shot);
    StepUntil([] { return !FrameShown(); }, 300);
  }
}

// A line of the first talk in English and in Korean, for their glyphs and lengths.
TEST_F(EsRoomPlayTest, ALineInEnglishAndKorean) {
  for (const char* language : {"英語", "韓国語"}) {
    TovenikSettings::Set言語(language);
    SetEgo("60A");
    EnterRoom();
    ASSERT_TRUE(InputSimulator::Tap(RowButton("1章-1")));
    StepToNextWait();
    TapLine();
    StepToNextWait();
    TapLine();
    StepToNextWait();
    EXPECT_EQ(Shown(), "[Es]対話1_1") << language;
    Screenshot(std::string("09-line-") + TovenikSettings::言語Code());
  }
}

}  // namespace
