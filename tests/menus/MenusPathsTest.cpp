// Every object the code of the title, the goals scene and their dialogs looks up by path or
// name exists in the shipped scenes and prefabs, and every text key they name has a text in
// each language.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/AppConfig.h"
#include "core/TovenikSettings.h"
#include "data/CounselingResult.h"
#include "data/Data.h"
#include "data/PrizeItem.h"
#include "engine/GameObject.h"
#include "engine/input/InputSimulator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Toggle.h"
#include "localization/LanguageToggle.h"
#include "menus/GetPrizeDialog.h"
#include "menus/PrizeView.h"
#include "menus/SceneLibrary.h"
#include "menus/ScenePrize.h"
#include "menus/SceneTitle.h"
#include "scene/DialogManager.h"
#include "scene/GameSceneTest.h"
#include "scene/OnClickHandler.h"
#include "sound/AnimationHelper.h"
#include "support/ScenePaths.h"
#include "talk/ResultCanvas.h"

namespace {

using engine::GameObject;
using testsupport::ExpectButton;
using testsupport::ExpectPath;

class MenusPathsTest : public scene_test::GameSceneTest {
 protected:
  GameObject* Open(const std::string& scene) {
    LoadScene(scene);
    GameObject* controller = engine::InputSimulator::FindPath(scene);
    EXPECT_NE(controller, nullptr) << scene;
    return controller;
  }
  static void ExpectText(const GameObject* from, std::string_view path) {
    EXPECT_NE(engine::ComponentOf<TextLocalization>(from->Find(path, true)), nullptr) << from->Path() << "/" << path;
  }
  static GameObject* DialogOf(std::string_view name) {
    Dialog* dialog = DialogManager::Instance()->GetDialog(name);
    EXPECT_NE(dialog, nullptr) << name;
    return dialog != nullptr ? dialog->gameObject() : nullptr;
  }
  // The keys of every text below `root` that shows a text of its own, not one the code gives it.
  static void CollectKeys(const GameObject* root, const std::set<std::string>& filledByCode,
                          std::vector<std::string>& keys) {
    for (TextLocalization* text : root->GetComponentsInChildren<TextLocalization>(true)) {
      const std::string& name = text->gameObject()->name();
      if (!text->PriorText.empty() || filledByCode.contains(name)) continue;
      keys.push_back(text->GetKey());
    }
  }
  static void ExpectTextsInEveryLanguage(const std::vector<std::string>& keys) {
    for (const std::string& language : AppConfig::Data().buildInfo.LANG_LIST) {
      TovenikSettings::Set言語(language);
      for (const std::string& key : keys) EXPECT_TRUE(TextLocalization::Contains(key)) << language << ": " << key;
    }
  }
};

TEST_F(MenusPathsTest, TheTitleHasWhatItsCodeLooksUp) {
  GameObject* root = Open(std::string(SceneTitle::SCENE_NAME));
  ASSERT_NE(root, nullptr);
  auto* title = root->GetComponent<SceneTitle>();
  ASSERT_NE(title, nullptr);
  for (const auto* field : {&title->TitleLogo, &title->LoadingMessage, &title->StartMessage, &title->ButtonGroup,
                            &title->TransferButton, &title->NewsNoticeButterfly})
    EXPECT_TRUE(*field);
  ASSERT_TRUE(title->StartScreen);
  EXPECT_EQ(title->StartScreen->gameObject()->name(), "StartScreen");
  EXPECT_EQ(title->TransferButton->name(), "MoveDataButton");
  EXPECT_NE(title->TitleLogo->GetComponent<AnimationHelper>(), nullptr) << "the logo tells the title it was shown";
  for (std::string_view path : {SceneTitle::VERSION_TEXT, SceneTitle::USERID_TEXT, SceneTitle::COPY_TEXT})
    ExpectText(root, path);
  EXPECT_NE(root->Find(SceneTitle::COPY_TOAST, true)->GetComponent<engine::CanvasGroup>(), nullptr);
  ExpectButton(root, "UICanvas/StartScreen");
  ExpectButton(root, SceneTitle::USERID_TEXT);
  for (const char* button : {"MoveDataButton", "LanguageSettingButton", "NewsButton"})
    ExpectButton(root, std::string("UICanvas/ButtonGroup/") + button);

  // The language dialog has a toggle for every language of the build, named by it.
  GameObject* language = DialogOf(SceneTitle::LANGUAGE_SETTING_DIALOG);
  ASSERT_NE(language, nullptr);
  for (const std::string& name : AppConfig::Data().buildInfo.LANG_LIST) {
    GameObject* toggle = language->Find("Panel/Languages/" + name, true);
    ASSERT_NE(toggle, nullptr) << name;
    EXPECT_NE(toggle->GetComponent<engine::Toggle>(), nullptr) << name;
    EXPECT_NE(toggle->GetComponent<LanguageToggle>(), nullptr) << name;
  }
  ExpectButton(language, "Panel/CloseButton", true);
  EXPECT_NE(DialogOf(SceneTitle::MOVE_DATA_DIALOG), nullptr);

  std::vector<std::string> keys = {std::string(SceneTitle::COPY_TEXT_KEY)};
  const std::set<std::string> filled = {"VersionText", "UserIDText"};
  for (const GameObject* part : {root, language}) CollectKeys(part, filled, keys);
  ExpectTextsInEveryLanguage(keys);
}

TEST_F(MenusPathsTest, TheGoalsSceneHasARowForEveryGoalAndTheGiftDialogItsParts) {
  GameObject* root = Open(std::string(ScenePrize::SCENE_NAME));
  ASSERT_NE(root, nullptr);
  EXPECT_NE(root->GetComponent<ScenePrize>(), nullptr);
  EXPECT_NE(GameObject::FindByName(SceneBase::EGO_COUNT), nullptr) << "a scene with the EGO header";
  const std::vector<PrizeView*> views = root->GetComponentsInChildren<PrizeView>(true);
  ASSERT_EQ(views.size(), App::Data::PRIZE_DATA.size());
  for (size_t n = 1; n <= views.size(); ++n) {
    GameObject* row = GameObject::FindByName(std::string(PrizeView::NAME_PREFIX) + std::to_string(n), true);
    ASSERT_NE(row, nullptr) << n;
    auto* view = row->GetComponent<PrizeView>();
    ASSERT_NE(view, nullptr) << n;
    EXPECT_FALSE(view->Icon.empty()) << n;
    for (std::string_view path : {PrizeView::TITLE_TEXT, PrizeView::EFFECT_TEXT, PrizeView::BUTTON_TEXT, PrizeView::BAR_TEXT})
      ExpectText(row, path);
    for (std::string_view path : {PrizeView::ICON, PrizeView::BUTTON_NOTICE, PrizeView::BAR_CURRENT}) ExpectPath(row, path);
    ExpectButton(row, PrizeView::BUTTON);
    EXPECT_EQ(row->parent()->parent(), views.front()->gameObject()->parent()->parent()) << "the rows share a grandparent";
  }

  GameObject* gift = DialogOf(GetPrizeDialog::NAME);
  ASSERT_NE(gift, nullptr);
  EXPECT_NE(gift->GetComponent<GetPrizeDialog>(), nullptr);
  for (std::string_view path : {GetPrizeDialog::TITLE_TEXT, GetPrizeDialog::MESSAGE_TEXT, GetPrizeDialog::MESSAGE_EN_TEXT})
    ExpectText(gift, path);
  for (int n = 1; n <= 3; ++n) {
    const std::string group = std::string(GetPrizeDialog::GROUP) + std::to_string(n);
    ExpectPath(gift, group + "/Icon");
    ExpectText(gift, group + "/PrizeText");
    if (n == 1) continue;
    ExpectText(gift, group + "/ValueLayout/EgoTextBefore");
    ExpectText(gift, group + "/ValueLayout/EgoTextAfter");
  }
  ExpectButton(gift, GetPrizeDialog::CLOSE_BUTTON, true);

  std::vector<std::string> keys = {std::string(PrizeView::EFFECT_KEY), std::string(PrizeView::MAX_KEY),
                                   std::string(PrizeItem::UNIT_COUNT_KEY), std::string(PrizeItem::UNIT_DAY_KEY),
                                   std::string(GetPrizeDialog::EGO_PATTERN_KEY)};
  for (size_t n = 1; n <= App::Data::PRIZE_DATA.size(); ++n) {
    keys.push_back(std::string(PrizeItem::CONDITION_KEY) + std::to_string(n));
    keys.push_back(std::string(PrizeItem::GIFT_KEY) + std::to_string(n));
  }
  const std::set<std::string> filled = {"TitleText", "EffectText", "BarText", "PrizeText", "EgoTextBefore", "EgoTextAfter",
                                        "EgoCount", "EgoPerSecond", "BonusTimeText"};
  CollectKeys(root, filled, keys);
  // The dialog's own title is a text of its own, unlike the rows' titles.
  const std::set<std::string> giftFilled = {"PrizeText", "EgoTextBefore", "EgoTextAfter"};
  CollectKeys(gift, giftFilled, keys);
  ExpectTextsInEveryLanguage(keys);
}

TEST_F(MenusPathsTest, TheLibraryHasBothShelvesEverySlotAndItsJapaneseLayouts) {
  GameObject* root = Open(std::string(SceneLibrary::SCENE_NAME));
  ASSERT_NE(root, nullptr);
  EXPECT_NE(root->GetComponent<SceneLibrary>(), nullptr);
  EXPECT_NE(GameObject::FindByName(SceneBase::EGO_COUNT), nullptr) << "a scene with the EGO header";
  EXPECT_NE(testsupport::ExpectComponent<ResultCanvas>(root, SceneLibrary::RESULT_CANVAS), nullptr);
  ExpectButton(root, "UICanvas/UI_Header/Header1/ShareButton");
  ExpectButton(root, std::string(SceneLibrary::UI_CANVAS) + "/" + std::string(SceneLibrary::BOOK_LIBRARY_BUTTON));
  ExpectButton(root, std::string(SceneLibrary::UI_CANVAS) + "/" + std::string(SceneLibrary::COUNSELING_LIBRARY_BUTTON));
  for (std::string_view shelf : {SceneLibrary::BOOK_CANVAS, SceneLibrary::COUNSELING_CANVAS}) {
    ExpectButton(root, std::string(shelf) + "/" + std::string(SceneLibrary::BACK_BUTTON), true);
    EXPECT_FALSE(root->Find(shelf, true)->activeSelf()) << shelf << " opens by its button";
  }
  ExpectPath(root, SceneLibrary::COUNSELING_BACK_BUTTON);
  for (int n = 1; n <= SceneLibrary::BOOK_COUNT; ++n)
    ExpectButton(root, std::string(SceneLibrary::BOOK_LIST) + "/Book (" + std::to_string(n) + ")");

  // The characters of the longest Japanese type name of a counseling.
  auto longest = [](const std::string& counseling) {
    size_t most = 0;
    const std::string prefix = "[Es]" + counseling + "_型-";
    for (const auto& [key, text] : TextLocalization::STRINGS_TABLE)
      if (key.starts_with(prefix))
        most = std::max(most, static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) {
                                return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
                              })));
    return most;
  };
  for (std::string_view framePath : {SceneLibrary::FRAME_JA, SceneLibrary::FRAME_OTHERS}) {
    GameObject* frame = root->Find(framePath, true);
    ASSERT_NE(frame, nullptr) << framePath;
    const bool japanese = framePath == SceneLibrary::FRAME_JA;
    for (int k = 1; k <= CounselingResult::Max(); ++k) {
      const std::string slot = "Result" + std::to_string(k);
      ExpectButton(frame, slot);
      ExpectPath(frame, std::string(SceneLibrary::SHADOW_PREFIX) + std::to_string(k));
      if (japanese && k == SceneLibrary::SLOT_TWO_LINES) {
        ExpectText(frame, slot + "/Text1");
        ExpectText(frame, slot + "/Text2");
        continue;
      }
      ExpectText(frame, slot + "/Text");
      if (!japanese) continue;
      const std::string counseling = CounselingResult::GetTitle(k);
      if (k == SceneLibrary::SLOT_BY_LENGTH_A || k == SceneLibrary::SLOT_BY_LENGTH_B) {
        for (int n : {2, 4, 5})
          for (int c = 1; c <= n; ++c) ExpectText(frame, slot + "/Text" + std::to_string(n) + "/" + std::to_string(c));
      }
      if (k == SceneLibrary::SLOT_BY_CHARACTER)
        for (size_t c = 1; c <= longest(counseling); ++c) ExpectText(frame, slot + "/Text" + std::to_string(c));
      if (k == SceneLibrary::SLOT_MIRROR) {
        ExpectPath(frame, slot + "/" + std::string(SceneLibrary::FRAGMENT));
        // A lettering for every result the counseling can give.
        const std::string prefix = "[Es]" + counseling + "_型-";
        int results = 0;
        for (const auto& [key, text] : TextLocalization::STRINGS_TABLE) {
          if (!key.starts_with(prefix)) continue;
          ++results;
          const GameObject* lettering = frame->Find(slot + "/" + key.substr(prefix.size()) + "/Text", true);
          ASSERT_NE(lettering, nullptr) << key;
          EXPECT_EQ(lettering->GetComponent<TextLocalization>()->GetKey(), key);
        }
        EXPECT_GT(results, 0);
      }
    }
  }

  // The texts of the library itself, the shelves' titles and the letterings of the mirror;
  // the slots' texts come from the code.
  std::vector<std::string> keys = {"[UI]BookCanvas/ShelfTitle", "[UI]CounselingCanvas/ShelfTitle"};
  const std::set<std::string> filled = {"EgoCount", "EgoPerSecond", "BonusTimeText"};
  CollectKeys(root->Find(SceneLibrary::UI_CANVAS, true), filled, keys);
  for (const char* key : {"[UI]BookLibraryButton/Text", "[UI]CounselingLibraryButton/Caption"})
    EXPECT_NE(std::find(keys.begin(), keys.end(), key), keys.end()) << key;
  const std::string mirror = std::string(SceneLibrary::FRAME_JA) + "/Result" + std::to_string(SceneLibrary::SLOT_MIRROR);
  for (const TextLocalization* text : root->Find(mirror, true)->GetComponentsInChildren<TextLocalization>(true))
    if (!text->PriorKey.empty()) keys.push_back(text->PriorKey);
  ExpectTextsInEveryLanguage(keys);
}

}  // namespace
