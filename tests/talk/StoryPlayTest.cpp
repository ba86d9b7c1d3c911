// The story played headless through real taps: chapter 1 from a fresh data folder, through its
// questionnaire and its word cards and Es's leaving, to the wall talk in the reading room that
// opens chapter 2; and each route from its first talk to its ending. EGO is given through the
// player status, and time passes on the fake clock.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "StoryPlayer.h"
#include "core/PlayerResult.h"
#include "core/PlayerStatus.h"
#include "data/CounselingResult.h"
#include "data/Data.h"
#include "reading_room/SceneBook.h"
#include "core/Utility.h"
#include "scene/DialogManager.h"
#include "talk/SceneEnding.h"

namespace {

using App::Data;
using engine::InputSimulator;

constexpr const char* READING_ROOM = "探求";

class StoryPlayTest : public talk_test::StoryPlayer {
 protected:
  // The scenario numbers of a chapter's rows before its last, in list order.
  static std::vector<std::string> BeforeItsEnd(const std::string& prefix) {
    std::vector<std::string> rows;
    for (const Data::Row& row : Data::SCENARIO_DATA)
      if (row[0].starts_with(prefix + "-") && !row[3].empty()) rows.push_back(row[0]);
    if (!rows.empty()) rows.pop_back();
    return rows;
  }
  void GoTo(const std::string& scene) {
    Tap(engine.scenes().ActiveScene().name() + "/UICanvas/UI_Header/NavigationBar/GlobalButton" + scene);
    PlayUntil([this, scene] { return engine.scenes().ActiveScene().name() == scene; }, 300);
    WaitForCurtain();
    Play(10);
  }
  // Plays the rows one after the other, each bought as it becomes the current scenario.
  void PlayRows(const std::vector<std::string>& rows) { PlayRows(rows, PlayerChoices{}); }
  void PlayRows(const std::vector<std::string>& rows, const PlayerChoices& choices) {
    for (const std::string& no : rows) {
      ASSERT_EQ(PlayerStatus::ScenarioNo(), no);
      PlayRow(no, choices);
      if (HasFailure()) return;
    }
  }
  // A state stored at the start of a route, as a player who has just entered it has.
  void StartRoute(const std::string& route, const std::string& endings) {
    PlayerStatus::SetScenarioNo("3章" + route + "-1");
    PlayerStatus::SetRoute(route);
    PlayerStatus::SetRoute3(route);
    PlayerResult::SetEnding(endings);
    SetEgo("999Z");
    EnterRoom();
    WaitForCurtain();
  }
  // The last talk of a route opens only through its confirmation.
  void PlayChapterEnd(const std::string& no, const PlayerChoices& choices) {
    BringIntoView(no);
    Tap(RowButton(no));
    PlayUntil([] { return DialogManager::IsShowing(); }, 120);
    Tap(ButtonOf("ChapterEndDialog", "StartChapterEndButton"));
    Play(30);
    PlayTalk(choices);
  }
};

TEST_F(StoryPlayTest, ChapterOneFromAFreshInstallToChapterTwo) {
  // A fresh data folder: the story at its first talk with Es, the tutorial behind the player.
  ASSERT_EQ(PlayerStatus::ScenarioNo(), "1章-1");
  SetEgo("9999B");
  LoadScene(READING_ROOM);
  Play(30);
  GoTo(ROOM);
  ASSERT_NE(Room(), nullptr);

  PlayerChoices choices;
  int shots = 0;
  choices.moment = [&](const std::string& moment) {
    if (moment == "result" && shots++ < 2) Screenshot("Story", "1-" + std::to_string(shots) + "-chapter1-result");
  };
  PlayRows({"1章-1", "1章-2", "1章-3", "1章-4", "1章-5", "1章-6"}, choices);
  ASSERT_FALSE(HasFailure());
  EXPECT_FALSE(CounselingResult::Get("診断1-1").empty());
  EXPECT_FALSE(CounselingResult::Get("診断3-1").empty());
  EXPECT_EQ(PlayerStatus::ScenarioNo(), "1章-7");
  EXPECT_FALSE(App::Utility::EsExists()) << "Es has gone out";

  // Two hours later the player walks into the reading room, where the wall talk of the
  // interval plays, and is welcomed back with what the books earned meanwhile.
  Pass(std::chrono::hours(2));
  GoTo(READING_ROOM);
  if (DialogManager::IsShowing()) {
    Tap(std::string(READING_ROOM) + "/DialogManager/DialogCanvas/ComebackDialog/Panel/CloseButton");
    Play(20);
  }
  auto* screen = engine::ComponentOf<engine::Image>(InputSimulator::FindPath(std::string(READING_ROOM) + "/MessageCanvas/MessageScreen"));
  ASSERT_NE(screen, nullptr);
  for (int frame = 0; frame < 6000 && PlayerStatus::ScenarioNo() == "1章-7"; ++frame) {
    if (screen->raycastTarget) Tap(std::string(READING_ROOM) + "/MessageCanvas/MessageScreen");
    if (DialogManager::IsShowing()) DialogManager::CloseAllDialog();
    Play(1);
  }
  ASSERT_EQ(PlayerStatus::ScenarioNo(), "2章-1");
  Play(60);

  GoTo(ROOM);
  EXPECT_TRUE(App::Utility::EsExists());
  ASSERT_NE(Row("2章-1"), nullptr);
  EXPECT_TRUE(Row("2章-1")->IsActive()) << "chapter 2 begins";
  Screenshot("Story", "1-3-chapter2");
}

// The ID and SE routes end on their ending dialogs, which return to the title.
TEST_F(StoryPlayTest, TheIDAndSERoutesToTheirEndings) {
  struct Route {
    const char* route;
    const char* endingsBefore;
    const char* counseling;
  } routes[] = {{"ID", "", "診断1-2"}, {"SE", "ID", "診断3-2"}};
  for (const Route& r : routes) {
    SCOPED_TRACE(r.route);
    const std::string route = r.route;
    StartRoute(route, r.endingsBefore);
    PlayRows(BeforeItsEnd("3章" + route));
    ASSERT_FALSE(HasFailure());
    EXPECT_FALSE(CounselingResult::Get(r.counseling).empty());
    PlayChapterEnd("3章" + route + "-6", PlayerChoices{});
    PlayUntil([] { return DialogManager::IsShowing(); }, 300);
    std::string endings = r.endingsBefore;
    endings += route;
    EXPECT_EQ(PlayerResult::Ending(), endings);
    EXPECT_EQ(PlayerStatus::ScenarioNo(), "4章" + route + "-1");
    // The dialog's words come in after its two mirrors, eleven seconds in.
    Play(static_cast<int>(12.5 / FRAME_SECONDS));
    Screenshot("Ending", route == "ID" ? "10-ending-ID" : "11-ending-SE");
    PlayUntil([this] { return engine.scenes().ActiveScene().name() == SceneEnding::TITLE_SCENE; }, 900);
    WaitForCurtain();
  }
}

// The MU route, open after both endings: its free text, its picture book answered with the third
// door (which keeps the route), its last talk and the ending scene, after which the title comes.
TEST_F(StoryPlayTest, TheMURouteToTheEndingScene) {
  StartRoute("MU", "IDSE");
  PlayerChoices choices;
  choices.answer = [](const std::vector<std::string>& buttons) {
    // The book's answers are offered in random order; the third door is "Neutral".
    for (const std::string& button : buttons)
      if (button == "ChoiceNeutral") return button;
    return buttons.front();
  };
  PlayRows({"3章MU-1", "3章MU-2", "3章MU-3", "3章MU-4", "3章MU-5"}, choices);
  ASSERT_FALSE(HasFailure());
  EXPECT_EQ(PlayerStatus::Route(), "MU");
  EXPECT_EQ(PlayerStatus::ScenarioNo(), "3章MU-6");
  EXPECT_TRUE(CounselingResult::Get("診断2-5").empty()) << "the route's book records no result";
  PlayChapterEnd("3章MU-6", choices);
  PlayUntil([this] { return engine.scenes().ActiveScene().name() == SceneEnding::SCENE_NAME; }, 900);
  EXPECT_EQ(PlayerResult::Ending(), "IDSEMU");
  EXPECT_EQ(PlayerStatus::ScenarioNo(), "4章MU-1");
  StepUntil([this] { return engine.scenes().ActiveScene().name() == SceneEnding::TITLE_SCENE; }, 2000, 0.25);
}

}  // namespace
