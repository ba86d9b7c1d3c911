// The ending scene "Ending" played by its timeline: after the MU ending it leads to the title;
// as the credits' replay over Es's room it gives the room back. Pictures of three moments go to
// build/test-output/screenshots/Ending.
#include "talk/SceneEnding.h"

#include <gtest/gtest.h>

#include <string>

#include "StoryPlayer.h"
#include "core/PlayerResult.h"
#include "core/PlayerStatus.h"
#include "core/TovenikSettings.h"
#include "data/CounselingResult.h"
#include "data/Data.h"
#include "engine/animation/TimelinePlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "sound/SoundBGM.h"
#include "sound/SoundManager.h"

namespace {

using engine::GameObject;

class EndingTest : public talk_test::StoryPlayer {
 protected:
  static GameObject* InEnding(const std::string& path) {
    GameObject* root = engine::InputSimulator::FindPath(SceneEnding::SCENE_NAME);
    return root != nullptr ? root->Find(path, true) : nullptr;
  }
  static engine::TimelinePlayer* Director() {
    return engine::ComponentOf<engine::TimelinePlayer>(InEnding(""));
  }
  static float Alpha(const std::string& path) {
    GameObject* object = InEnding(path);
    if (auto* group = object->GetComponent<engine::CanvasGroup>()) return group->alpha;
    return object->GetComponent<engine::Text>()->color.a;
  }
  // Plays the timeline on to a time, at a quarter of a second a frame.
  void PlayTo(double seconds) {
    StepUntil([seconds] { return Director() == nullptr || Director()->time() >= seconds; }, 1000, 0.25);
  }
  std::string Music() const { return SoundManager::Instance()->bgm()->playing(); }
  // The scenes loaded besides the one that outlives every load.
  size_t Scenes() { return engine.scenes().LoadedScenes().size() - 1; }
};

// The MU ending's closing: the ending recorded, the clear title given by how the story was
// played, the held and read books cleared, the scenario moved on, and the ending scene loaded.
TEST_F(EndingTest, TheMUEndingsClosingRecordsTheEndingAndOpensTheEndingScene) {
  struct Case {
    int esTaps;
    int taps;
    const char* endings;
    const char* title;
  } cases[] = {
      // Five hundred taps on Es win over everything.
      {500, 20000, "SEID", "エス崇拝者"},
      {499, 10000, "SEID", "自問の達人"},
      // With fewer taps the first ending decides.
      {499, 9999, "SEID", "管理者"},
      {0, 0, "IDSE", "解放者"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    PlayerStatus::SetTutorialLv(8);
    PlayerStatus::SetScenarioNo("3章MU-6");
    PlayerStatus::SetRoute("MU");
    PlayerResult::SetEnding(c.endings);
    PlayerResult::SetEsTapCount(c.esTaps);
    PlayerResult::SetTapCount(c.taps);
    PlayerStatus::SetReadingBook(3);
    PlayerStatus::SetReadingBookList("12");
    SetEgo("999Z");
    EnterRoom();
    WaitForCurtain();
    SceneTalk* room = Room();
    room->ScenarioNo = "3章MU-6";
    room->ScenarioType = "対話22";
    room->StartRoutine(room->Closing(), "test.Closing");
    // Es's closing lines, each by a tap, until the curtain brings the ending.
    for (int frame = 0; frame < 2000 && engine.scenes().ActiveScene().name() != SceneEnding::SCENE_NAME; ++frame) {
      if (LineWaiting()) TapLine();
      Play(1);
    }
    ASSERT_EQ(engine.scenes().ActiveScene().name(), SceneEnding::SCENE_NAME);
    EXPECT_EQ(PlayerResult::Ending(), std::string(c.endings) + "MU");
    EXPECT_EQ(PlayerStatus::ScenarioNo(), "4章MU-1");
    EXPECT_EQ(CounselingResult::Get(App::Data::GAME_CLEAR), c.title);
    EXPECT_EQ(PlayerStatus::ReadingBook(), 0);
    EXPECT_EQ(PlayerStatus::ReadingBookList(), "");
  }
}

TEST_F(EndingTest, TheEndingPlaysItsStillsWordsAndCreditsAndLeadsToTheTitle) {
  LoadScene(std::string(SceneEnding::SCENE_NAME));
  ASSERT_NE(Director(), nullptr);
  EXPECT_FALSE(SceneEnding::IsReplay());
  PlayTo(6);
  EXPECT_TRUE(Director()->isPlaying());
  EXPECT_TRUE(Director()->audioSource()->isPlaying()) << "the ending's music";
  EXPECT_FLOAT_EQ(Alpha("Canvas/Still2"), 1);
  EXPECT_FLOAT_EQ(Alpha("Canvas/EndingTexts/Message1"), 1);
  Screenshot("Ending", "01-the-wall-opens");
  PlayTo(29);
  EXPECT_FALSE(InEnding("Canvas/Still2")->activeSelf());
  EXPECT_FLOAT_EQ(Alpha("Canvas/EndingTexts/Message4"), 1);
  Screenshot("Ending", "02-two-lamps");
  PlayTo(55);
  EXPECT_FLOAT_EQ(Alpha("Canvas/EndingTexts/Quote"), 1);
  Screenshot("Ending", "03-es-last-words");
  PlayTo(80);
  EXPECT_TRUE(InEnding("Canvas/CreditsRoll")->activeSelf());
  Screenshot("Ending", "04-credits");
  PlayTo(99);
  Screenshot("Ending", "05-end-mark");

  StepUntil([this] { return engine.scenes().ActiveScene().name() == SceneEnding::TITLE_SCENE; }, 600, 0.1);
  WaitForCurtain();
  EXPECT_EQ(Scenes(), 1u);
}

// Replayed from the credits row of the epilogue room: the room's music gives way, the ending
// plays over the room, and the room comes back behind a curtain with its music.
TEST_F(EndingTest, TheCreditsReplayOverEsRoomAndGiveItBack) {
  PlayerStatus::SetTutorialLv(8);
  PlayerStatus::SetScenarioNo("4章MU-1");
  PlayerStatus::SetRoute("MU");
  PlayerResult::SetEnding("IDSEMU");
  EnterRoom();
  WaitForCurtain();
  const std::string roomMusic = SoundBGM::GetNextSceneBGM(ROOM);
  ASSERT_NE(Row("エンドロール"), nullptr);
  BringIntoView("エンドロール");
  Tap(RowButton("エンドロール"));
  StepUntil([] { return Director() != nullptr; }, 300, 0.1);
  EXPECT_TRUE(SceneEnding::IsReplay());
  EXPECT_EQ(engine.scenes().ActiveScene().name(), ROOM);
  Play(30);
  EXPECT_EQ(Music(), SceneEnding::SILENCE) << "the room's music makes way";
  PlayTo(106);
  StepUntil([] { return Director() == nullptr; }, 300, 0.1);
  WaitForCurtain();
  EXPECT_EQ(Scenes(), 1u);
  EXPECT_EQ(engine.scenes().ActiveScene().name(), ROOM);
  EXPECT_EQ(Music(), roomMusic);
  EXPECT_NE(Room(), nullptr);
}

TEST_F(EndingTest, TheEndingsMusicFollowsTheMusicSetting) {
  TovenikSettings::SetBGM(false);
  LoadScene(std::string(SceneEnding::SCENE_NAME));
  EXPECT_TRUE(Director()->audioSource()->mute());
  TovenikSettings::SetBGM(true);
  LoadScene("FrameSample");
  LoadScene(std::string(SceneEnding::SCENE_NAME));
  EXPECT_FALSE(Director()->audioSource()->mute());
}

}  // namespace
