// Every object the game's dialog class, the navigation bar and the menu sample look up by path
// exists in the shipped scene and prefabs, with the component the code expects there; every
// button the player can leave a dialog by answers the back key; and every text key they name,
// in the files or in the code, has a text in each language.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "MenuSceneTest.h"
#include "core/AppConfig.h"
#include "core/TovenikSettings.h"
#include "dialogs/DialogEgo.h"
#include "dialogs/GlobalButton.h"
#include "dialogs/NewsView.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "scene/OnClickHandler.h"
#include "scene/SceneBase.h"

namespace {

using dialogs_test::MenuSceneTest;
using engine::GameObject;
using Paths = std::vector<std::string>;

struct DialogParts {
  std::string name;
  Paths texts;    // localized texts the code fills
  Paths parts;    // other objects the code shows, hides or moves
  Paths buttons;  // buttons the code acts on
  Paths back;     // buttons that close the dialog, pressed by the back key
};

const std::vector<DialogParts>& Dialogs() {
  static const std::vector<DialogParts> dialogs = {
      {"MenuDialog", {}, {"MainPage/Background", "InnerPage2", "InnerPage3"},
       {"MainPage/TutorialButton", "MainPage/CreditsButton", "MainPage/ReviewButton", "MainPage/ReferenceButton"},
       {"MainPage/CloseButton"}},
      {"TutorialDialog", {}, {"MainPage/Background"}, {}, {"MainPage/CloseButton", "MainPage/BackButton"}},
      {"CreditsDialog", {}, {"MainPage/Background"}, {}, {"MainPage/CloseButton"}},
      {"BonusMovieDialog",
       {"Text1-1", "Text2-1", "Text2-2", "探求/Text4", "探求/EgoBanner/BonusText", "エスの部屋/Text4",
        "エスの部屋/EgoBanner/BonusText", "エスの部屋/EgoBanner/EgoText"},
       {"探求", "エスの部屋"}, {"探求/BookBonusButton", "エスの部屋/EsBonusButton"},
       {"探求/NoPlayButton", "エスの部屋/NoPlayButton"}},
      {"ComebackDialog", {"EgoBanner/Text"}, {}, {}, {"CloseButton"}},
      {"GetEgoDialog", {"EgoBanner/Text"}, {}, {}, {"GetButton"}},
      {"GetDailyBonusDialog", {"EgoBanner/EgoText"}, {}, {}, {"GetButton"}},
      {"NewsDialog", {"NewsView/StatusText"},
       {"NewsView/Viewport/Content", "NewsView/Templates/Heading", "NewsView/Templates/Paragraph",
        "NewsView/Templates/Item", "NewsView/Templates/Link"},
       {}, {"CloseButton"}},
      {"ShareDialog", {"Es/Fukidasi/Text"}, {"Background", "Es", "Preview/ShareImage"}, {"ShareButton"}, {"CloseButton"}},
      {"ReviewDialog", {}, {}, {"RequestReviewButton"}, {"CloseButton"}},
      {"RetryDialog", {"AttentionText"}, {}, {"RetryButtonFromDialog"}, {"CloseButton"}},
      {"ChapterEndDialog", {}, {"Icon1", "Icon2"}, {"StartChapterEndButton"}, {"CloseButton"}},
      {"RestartDialogID", {}, {"Icon1", "Icon2", "FlavorText"}, {"RestartButton"}, {"CloseButton"}},
      {"RestartDialogSE", {}, {"Icon1", "Icon2"}, {"RestartButton"}, {"CloseButton"}},
      {"SkipCounselingDialog", {"ResultText"}, {}, {"CounselingButton"}, {"SkipButton"}},
      {"SylvanStartDialog", {}, {"FlavorText1_ja", "FlavorText2_ja", "FlavorText_en"}, {"StartSylvanButton"},
       {"CloseButton"}},
      {"SylvanLockDialog", {}, {}, {"SylvanBanner"}, {"CloseButton"}},
      {"MoorLockDialog", {}, {}, {"MoorBanner"}, {"CloseButton"}},
      {"EndingScreenID", {}, {"Mirror1", "Mirror2", "EndingText"}, {}, {}},
      {"EndingScreenSE", {}, {"Mirror1", "Mirror2", "EndingText"}, {}, {}},
  };
  return dialogs;
}

class MenuSamplePathsTest : public MenuSceneTest {
 protected:
  void SetUp() override {
    MenuSceneTest::SetUp();
    LoadSample();
  }
  static void ExpectButton(const GameObject* from, const std::string& path, bool back) {
    const GameObject* button = from->Find(path, true);
    ASSERT_NE(button, nullptr) << from->Path() << "/" << path;
    const auto* handler = button->GetComponent<OnClickHandler>();
    ASSERT_NE(handler, nullptr) << button->Path();
    EXPECT_TRUE(button->GetComponent<engine::Button>() != nullptr || button->GetComponent<engine::Toggle>() != nullptr)
        << button->Path();
    EXPECT_EQ(handler->IsBack, back) << button->Path() << (back ? " is closed by the back key" : " is no back button");
  }
};

TEST_F(MenuSamplePathsTest, EveryDialogHasItsPrefabWithThePartsTheCodeUses) {
  DialogManager* manager = DialogManager::Instance();
  for (const DialogParts& d : Dialogs()) {
    SCOPED_TRACE(d.name);
    Dialog* dialog = manager->GetDialog(d.name);
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dynamic_cast<DialogEgo*>(dialog), nullptr) << "the game's dialog class";
    const GameObject* object = dialog->gameObject();
    EXPECT_EQ(object->parent(), manager->CanvasDialog());
    EXPECT_FALSE(object->activeSelf());
    for (const std::string& path : d.texts)
      EXPECT_NE(engine::ComponentOf<TextLocalization>(object->Find(path, true)), nullptr) << path;
    for (const std::string& path : d.parts) EXPECT_NE(object->Find(path, true), nullptr) << path;
    for (const std::string& path : d.buttons) ExpectButton(object, path, false);
    for (const std::string& path : d.back) ExpectButton(object, path, true);
  }
  const GameObject* menu = manager->GetDialog("MenuDialog")->gameObject();
  for (const char* path : {"MainPage/SwitchBGM", "MainPage/SwitchSE"}) {
    const auto* toggle = engine::ComponentOf<engine::Toggle>(menu->Find(path, true));
    ASSERT_NE(toggle, nullptr) << path;
    EXPECT_NE(toggle->graphic.Get(), nullptr) << path << " shows whether it is on";
  }
  const GameObject* news = manager->GetDialog("NewsDialog")->gameObject();
  EXPECT_NE(engine::ComponentOf<NewsView>(news->Find("NewsView", true)), nullptr);
  for (engine::Text* row : news->Find("NewsView/Templates", true)->GetComponentsInChildren<engine::Text>(true)) {
    if (row->gameObject()->parent()->name() == "Templates") {
      EXPECT_FALSE(row->richText) << row->gameObject()->Path() << " shows outside text, which must not be markup";
    }
  }
  const auto* share = manager->GetDialog("ShareDialog")->gameObject()->Find("Background")->GetComponent<engine::Image>();
  EXPECT_EQ(share->type, engine::ImageType::Filled);
}

TEST_F(MenuSamplePathsTest, TheSampleHasTheHeaderWithItsNavigationBarAndARowForEveryDialog) {
  GameObject* controller = Find("MenuSample");
  ASSERT_NE(controller->GetComponent<SceneMenuSample>(), nullptr);
  for (std::string_view path : {SceneBase::EGO_COUNT_PATH, SceneBase::EGO_PER_SECOND_PATH, SceneBase::BONUS_TIME_PATH})
    EXPECT_NE(engine::ComponentOf<TextLocalization>(controller->Find(path, true)), nullptr) << path;
  EXPECT_NE(controller->Find(SceneBase::NORMAL_LABEL_PATH, true), nullptr);
  EXPECT_NE(controller->Find(SceneBase::BONUS_LABEL_PATH, true), nullptr);
  const std::string header(SceneBase::HEADER);
  ExpectButton(controller, header + "/MenuButton", false);
  ExpectButton(controller, header + "/ShareButton", false);
  ExpectButton(controller, "UICanvas/Body/ButterflyBonus", false);

  GameObject* bar = controller->Find("UICanvas/UI_Header/NavigationBar", true);
  ASSERT_NE(bar->GetComponent<GlobalButton>(), nullptr);
  for (std::string_view name : {GlobalButton::READING_ROOM, GlobalButton::ES_ROOM, GlobalButton::LIBRARY, GlobalButton::GOALS}) {
    const std::string button(name);
    ExpectButton(bar, button, false);
    for (const char* part : {"Icon", "Text", "Light", "Notice", "Lock"}) EXPECT_NE(bar->Find(button + "/" + part, true), nullptr) << button << "/" << part;
  }

  const GameObject* list = controller->Find(SceneMenuSample::DIALOG_LIST, true);
  ASSERT_NE(list, nullptr);
  std::set<std::string> rows;
  for (const auto& row : list->children()) {
    ExpectButton(list, row->name(), false);
    rows.insert(row->name());
    EXPECT_NE(DialogManager::Instance()->GetDialog(row->name()), nullptr) << row->name();
  }
  for (const DialogParts& d : Dialogs()) {
    if (d.name != "ShareDialog") {
      EXPECT_TRUE(rows.contains(d.name)) << d.name << " can be opened from the sample";
    }
  }
}

TEST_F(MenuSamplePathsTest, EveryTextKeyOfTheDialogsAndTheSampleHasATextInEachLanguage) {
  DialogManager* manager = DialogManager::Instance();
  std::vector<std::string> keys = {"[UI]RetryDialog/AttentionTextNoAd", "[UI]BonusMovieDialog/Text1-2NoAd",
                                   "[UI]BonusMovieDialog/探求/Text4NoAd", "[UI]BonusMovieDialog/エスの部屋/Text4NoAd",
                                   "[UI]EgoBanner/BonusTextNoAd", "[UI]NewsDialog/Loading", "[UI]NewsDialog/NoNews",
                                   "[UI]NewsDialog/Failed", "[UI]PrizeLabel/UnitCount", "[UI]PrizeLabel/UnitDay"};
  for (int i = 1; i <= DialogEgo::SHARE_REMARKS; ++i) keys.push_back("[EsTalk]SNSシェア-" + std::to_string(i));
  std::vector<TextLocalization*> texts = Find("MenuSample")->GetComponentsInChildren<TextLocalization>(true);
  for (const DialogParts& d : Dialogs())
    for (TextLocalization* text : manager->GetDialog(d.name)->gameObject()->GetComponentsInChildren<TextLocalization>(true))
      texts.push_back(text);
  for (TextLocalization* text : texts) {
    // Texts that start from a placeholder are filled by the code, with the keys above.
    if (text->PriorText.empty()) keys.push_back(text->GetKey());
  }
  for (const std::string& language : AppConfig::Data().buildInfo.LANG_LIST) {
    TovenikSettings::Set言語(language);
    for (const std::string& key : keys) EXPECT_TRUE(TextLocalization::Contains(key)) << language << ": " << key;
  }
}

}  // namespace
