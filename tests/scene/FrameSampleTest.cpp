// The frame sample scene played headless through real taps and the back key, drawn off screen
// as a window would show it; the pictures of each step are kept under
// build/test-output/screenshots/FrameSample to be looked at.
#include "scene/SceneFrameSample.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "GameSceneTest.h"
#include "core/BonusTime.h"
#include "core/EgoPoint.h"
#include "core/PlayerStatus.h"
#include "core/TovenikSettings.h"
#include "data/BookLevel.h"
#include "engine/Time.h"
#include "engine/input/InputSimulator.h"
#include "engine/platform/Application.h"
#include "engine/platform/Picture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scene/DialogManager.h"
#include "scene/FrameSampleDialog.h"
#include "scene/SceneTransition.h"
#include "services/ScopedHome.h"
#include "support/Screenshots.h"

namespace {

using engine::GameObject;
using engine::InputSimulator;

using testsupport::At;
using testsupport::Near;
using testsupport::Rgb;

constexpr const char* DIALOGS = "FrameSample/DialogManager/DialogCanvas/";

class FrameSampleTest : public scene_test::GameSceneTest {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(app.OpenHeadless(&error)) << error;
    GameSceneTest::SetUp();
  }

  // Writes what the screen shows now and returns it, after checking that every text shown has
  // a glyph for each of its characters and fits its rectangle.
  engine::Picture Screenshot(const std::string& name) { return testsupport::Screenshot(engine, "FrameSample", name); }
  static std::string TextOf(const std::string& path) {
    return InputSimulator::FindPath(path)->GetComponent<engine::Text>()->text;
  }
  static bool Showing(const char* dialog) {
    GameObject* object = InputSimulator::FindPath(std::string(DIALOGS) + dialog);
    return object != nullptr && object->activeSelf();
  }
  static std::string Shown(const std::string& path) {
    return InputSimulator::FindPath(path)->GetComponent<TextLocalization>()->PriorText;
  }
  void Tap(const std::string& path) {
    ASSERT_TRUE(InputSimulator::Tap(path));
    Step(30);
  }
  void Back() {
    ASSERT_TRUE(InputSimulator::PressBackKey());
    Step(30);
  }

  engine::Application app{engine};
};

TEST_F(FrameSampleTest, APlayerOpensStacksAndClosesDialogsAndTurnsPagesBehindTheCurtain) {
  static constexpr Rgb PAPER{0xF3, 0xEE, 0xE4};
  static constexpr Rgb NIGHT{0x1C, 0x1B, 0x26};
  static constexpr Rgb GOLD{0xE8, 0xB4, 0x4A};

  // Two hours away with a book read: welcomed back with what the absence earned.
  BookLevel::Set("1", 3);
  App::Data::UpdateEgoPerSecond();
  TimeManager::Set(TimeManager::TYPE::LAST_EGO, TimeManager::Now() - TimeSpan::FromSeconds(7200));
  LoadScene("FrameSample");
  Step(30);
  ASSERT_TRUE(Showing("ComebackDialog"));
  EXPECT_EQ(Shown(std::string(DIALOGS) + "ComebackDialog/EgoBanner/Text"),
            (PlayerStatus::EgoPerSecond() * 7200.f).ToString());
  engine::Picture welcome = Screenshot("01-welcome-back");
  EXPECT_TRUE(Near(At(welcome, 160, 900), PAPER)) << "the dialog's paper";
  Tap(std::string(DIALOGS) + "ComebackDialog/CloseButton");
  Step(10);
  EXPECT_FALSE(DialogManager::IsShowing());

  engine::Picture scene = Screenshot("02-scene");
  EXPECT_TRUE(Near(At(scene, 540, 1500), NIGHT)) << "the undimmed background";

  // A dialog, and a second one from a button of the first.
  Tap("FrameSample/UICanvas/Body/NoteButton");
  ASSERT_TRUE(Showing("SampleDialog"));
  EXPECT_EQ(engine::Time::timeScale(), 0) << "game time stops while a dialog is open";
  Screenshot("03-dialog");
  Tap(std::string(DIALOGS) + "SampleDialog/Panel/DetailButton");
  ASSERT_TRUE(Showing("SampleDetailDialog"));
  EXPECT_EQ(DialogManager::GetShowingDialogCnt(), 2);
  engine::Picture stacked = Screenshot("04-stacked");
  EXPECT_TRUE(Near(At(stacked, 540, 1080), PAPER)) << "the second dialog on top";
  Rgb dimmed = At(stacked, 540, 1500);
  EXPECT_LT(dimmed.r + dimmed.g + dimmed.b, NIGHT.r + NIGHT.g + NIGHT.b) << "the filter dims the scene";

  // The back key closes the top one, and the first is refreshed beneath it.
  auto* note = InputSimulator::FindPath(std::string(DIALOGS) + "SampleDialog")->GetComponent<FrameSampleDialog>();
  Back();
  EXPECT_FALSE(Showing("SampleDetailDialog"));
  EXPECT_TRUE(Showing("SampleDialog"));
  EXPECT_EQ(note->openedCount(), 1);
  EXPECT_EQ(note->refreshedCount(), 1);
  EXPECT_EQ(TextOf(std::string(DIALOGS) + "SampleDialog/Panel/CountText"), "開いた回数 1・更新 1");
  Screenshot("05-refreshed");
  Back();
  EXPECT_FALSE(DialogManager::IsShowing());
  EXPECT_EQ(engine::Time::timeScale(), 1);

  // With nothing left to close, the back key asks whether to quit; cancelling stays.
  Back();
  ASSERT_TRUE(Showing("ExitDialog"));
  Screenshot("06-exit");
  Tap(std::string(DIALOGS) + "ExitDialog/Panel/CancelButton");
  EXPECT_FALSE(Showing("ExitDialog"));
  EXPECT_FALSE(engine.quitRequested());

  // The page turns behind a closed curtain.
  Tap("FrameSample/UICanvas/Body/CurtainButton");
  engine::Picture curtain = Screenshot("07-curtain");
  EXPECT_TRUE(Near(At(curtain, 540, 960), Rgb{0, 0, 0})) << "the curtain covers everything";
  StepUntil([] { return !SceneTransition::TransitionScreen()->activeSelf(); }, 120);
  EXPECT_EQ(TextOf("FrameSample/UICanvas/Body/PageText"), "2ページ目");

  // Loaded again behind the curtain: a new scene on its first page.
  auto* before = InputSimulator::FindPath("FrameSample")->GetComponent<SceneFrameSample>();
  Tap("FrameSample/UICanvas/Body/ReloadButton");
  StepUntil([] { return !SceneTransition::TransitionScreen()->activeSelf(); }, 180);
  auto* after = InputSimulator::FindPath("FrameSample")->GetComponent<SceneFrameSample>();
  ASSERT_NE(after, nullptr);
  EXPECT_NE(after, before);
  EXPECT_EQ(after->page(), 1);
  engine::Picture reloaded = Screenshot("08-reloaded");
  EXPECT_TRUE(Near(At(reloaded, 540, 80), GOLD) || Near(At(reloaded, 540, 1500), NIGHT));
}

// The header's share button shows a preview of the screen; sharing it writes the picture to the
// pictures folder, closes the preview and says where the picture went.
TEST_F(FrameSampleTest, SharingShowsThePreviewSharesThePictureAndSaysWhereItWent) {
  services_test::ScopedHome home;
  LoadScene("FrameSample");
  Step(10);
  Tap("FrameSample/UICanvas/UI_Header/Header1/ShareButton");
  ASSERT_TRUE(Showing("ShareDialog"));
  auto* image = InputSimulator::FindPath(std::string(DIALOGS) + "ShareDialog/Preview/ShareImage")
                    ->GetComponent<engine::Image>();
  ASSERT_NE(image->Sprite(), nullptr) << "the captured screen is shown";
  Screenshot("10-share");
  Tap(std::string(DIALOGS) + "ShareDialog/ShareButton");
  EXPECT_FALSE(Showing("ShareDialog"));
  ASSERT_TRUE(Showing("ShareResultDialog"));
  std::vector<std::filesystem::path> pictures;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(home.Path()))
    if (entry.path().extension() == ".jpg") pictures.push_back(entry.path());
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_NE(Shown(std::string(DIALOGS) + "ShareResultDialog/Panel/MessageText").find(pictures[0].string()),
            std::string::npos);
  Screenshot("11-shared");
}

// The header during the bonus time: the gold label with its countdown in place of "EGO".
TEST_F(FrameSampleTest, TheBonusTimeHeader) {
  BookLevel::Set("1", 3);
  App::Data::UpdateEgoPerSecond();
  LoadScene("FrameSample");
  BonusTime::SetBonus();
  Step(10);
  EXPECT_EQ(TextOf("FrameSample/UICanvas/UI_Header/Header1/BonusLabel/EgoUnit/BonusTimeText"), "10:00");
  Screenshot("12-bonus");
}

// The header and the shared dialogs in the other two languages, for their glyphs and lengths.
TEST_F(FrameSampleTest, TheHeaderAndTheExitQuestionInEnglishAndKorean) {
  for (const char* language : {"英語", "韓国語"}) {
    TovenikSettings::Set言語(language);
    LoadScene("FrameSample");
    Step(10);
    Back();
    ASSERT_TRUE(Showing("ExitDialog")) << language;
    EXPECT_EQ(Shown(std::string(DIALOGS) + "ExitDialog/Panel/MessageText"), TextLocalization::Get("[UI]ExitDialogMesasge"));
    Screenshot(std::string("13-exit-") + TovenikSettings::言語Code());
  }
}

}  // namespace
