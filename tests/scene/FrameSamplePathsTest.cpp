// Every object the code of the scene base, the dialogs and the frame sample looks up by path or
// name exists in the shipped scene and prefabs, and every text key they name has a text in each
// language.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "GameSceneTest.h"
#include "core/TovenikSettings.h"
#include "engine/GameObject.h"
#include "engine/input/InputSimulator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "scene/DialogManager.h"
#include "scene/DialogOpeners.h"
#include "scene/ExitDialog.h"
#include "scene/FrameSampleDialog.h"
#include "scene/MessageDialog.h"
#include "scene/OnClickHandler.h"
#include "scene/SceneBase.h"
#include "scene/SceneFrameSample.h"
#include "scene/SceneTransition.h"
#include "support/ScenePaths.h"

namespace {

using engine::GameObject;
using testsupport::ExpectButton;
using testsupport::ExpectPath;

class FrameSamplePathsTest : public scene_test::GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    LoadScene("FrameSample");
    controller = engine::InputSimulator::FindPath("FrameSample");
    ASSERT_NE(controller, nullptr);
  }

  GameObject* controller = nullptr;
};

TEST_F(FrameSamplePathsTest, TheSceneHasTheHeaderTheSampleButtonsAndTheDialogManager) {
  EXPECT_NE(controller->GetComponent<SceneFrameSample>(), nullptr);
  EXPECT_NE(GameObject::FindByName(SceneBase::EGO_COUNT), nullptr);
  for (std::string_view path : {SceneBase::EGO_COUNT_PATH, SceneBase::EGO_PER_SECOND_PATH,
                                SceneBase::BONUS_TIME_PATH, SceneFrameSample::PAGE_TEXT})
    EXPECT_NE(engine::ComponentOf<TextLocalization>(controller->Find(path, true)), nullptr) << path;
  ExpectPath(controller, SceneBase::NORMAL_LABEL_PATH);
  ExpectPath(controller, SceneBase::BONUS_LABEL_PATH);
  const std::string header(SceneBase::HEADER);
  ExpectButton(controller, header + "/MenuButton");
  ExpectButton(controller, header + "/ShareButton");
  for (const char* scene : {"探求", "エスの部屋", "記録室", "目標達成"}) {
    const std::string button = "UICanvas/UI_Header/NavigationBar/" + std::string(SceneBase::GLOBAL_BUTTON) + scene;
    ExpectButton(controller, button);
    for (const char* part : {"Icon", "Text", "Light", "Notice"}) ExpectPath(controller, button + "/" + part);
  }
  for (const char* button : {"NoteButton", "CurtainButton", "ReloadButton"}) ExpectButton(controller, std::string("UICanvas/Body/") + button);

  GameObject* manager = controller->Find("DialogManager");
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(DialogManager::Instance(), manager->GetComponent<DialogManager>());
  ASSERT_NE(manager->Find(DialogManager::FILTER_GROUP, true), nullptr);
  EXPECT_NE(manager->Find(DialogManager::FILTER_GROUP, true)->GetComponentInChildren<engine::CanvasGroup>(true), nullptr);
  ExpectPath(manager, DialogManager::DIALOG_CANVAS);
}

// The dialogs the code opens by name. ("MenuDialog", "BonusMovieDialog" and "ReviewDialog",
// which the header and the review prompt open too, come with the game's own dialog class.)
TEST_F(FrameSamplePathsTest, EveryDialogTheCodeOpensHasItsPrefabAndItsParts) {
  DialogManager* manager = DialogManager::Instance();
  for (std::string_view name : {std::string_view(SceneFrameSample::NOTE_DIALOG), SceneFrameSample::DETAIL_DIALOG,
                                SceneBase::COMEBACK_DIALOG, ExitDialog::NAME, Dialog::SHARE_DIALOG,
                                std::string_view(DialogOpeners::SHARE_RESULT_DIALOG)}) {
    SCOPED_TRACE(name);
    Dialog* dialog = manager->GetDialog(name);
    ASSERT_NE(dialog, nullptr);
    const GameObject* object = dialog->gameObject();
    EXPECT_EQ(object->parent(), manager->CanvasDialog());
    EXPECT_FALSE(object->activeSelf());
    if (auto* message = dynamic_cast<MessageDialog*>(dialog)) {
      for (const std::string& path : message->ArgTexts)
        EXPECT_NE(engine::ComponentOf<TextLocalization>(object->Find(path, true)), nullptr) << path;
    }
  }
  const GameObject* exit = manager->GetDialog(ExitDialog::NAME)->gameObject();
  ExpectButton(exit, "Panel/OKButton");
  ExpectButton(exit, "Panel/CancelButton", true);
  const GameObject* share = manager->GetDialog(Dialog::SHARE_DIALOG)->gameObject();
  ExpectPath(share, "Preview/" + std::string(Dialog::SHARE_IMAGE));
  ExpectButton(share, "ShareButton");
  ExpectButton(share, "CloseButton", true);
  const GameObject* note = manager->GetDialog(SceneFrameSample::NOTE_DIALOG)->gameObject();
  EXPECT_NE(engine::ComponentOf<TextLocalization>(note->Find(FrameSampleDialog::COUNT_TEXT, true)), nullptr);
  ExpectButton(note, "Panel/DetailButton");
  ExpectButton(note, "Panel/CloseButton", true);
  const GameObject* detail = manager->GetDialog(SceneFrameSample::DETAIL_DIALOG)->gameObject();
  ExpectButton(detail, "Panel/CloseAllButton");
  ExpectButton(detail, "Panel/CloseButton", true);
  ExpectButton(manager->GetDialog(SceneBase::COMEBACK_DIALOG)->gameObject(), "CloseButton", true);
  ExpectButton(manager->GetDialog(DialogOpeners::SHARE_RESULT_DIALOG)->gameObject(), "Panel/CloseButton", true);

  ASSERT_TRUE(SceneTransition::Init());
  EXPECT_EQ(SceneTransition::Filter()->gameObject()->parent(), SceneTransition::TransitionScreen());
}

// Every text key the scene and its dialogs name, by key or by their place in the hierarchy, has
// a text in every language of the build.
TEST_F(FrameSamplePathsTest, EveryTextKeyHasATextInEachLanguage) {
  DialogManager* manager = DialogManager::Instance();
  // The texts that show a dialog's arguments have no text of their own.
  std::set<const TextLocalization*> filled;
  for (std::string_view name : {std::string_view(SceneFrameSample::NOTE_DIALOG), SceneFrameSample::DETAIL_DIALOG,
                                SceneBase::COMEBACK_DIALOG, ExitDialog::NAME, Dialog::SHARE_DIALOG,
                                std::string_view(DialogOpeners::SHARE_RESULT_DIALOG)}) {
    Dialog* dialog = manager->GetDialog(name);
    ASSERT_NE(dialog, nullptr) << name;
    if (auto* message = dynamic_cast<MessageDialog*>(dialog))
      for (const std::string& path : message->ArgTexts)
        filled.insert(engine::ComponentOf<TextLocalization>(dialog->gameObject()->Find(path, true)));
  }
  std::vector<std::string> keys = {"[UI]UI_Header/EgoCount", "[UI]UI_Header/EgoPerSecond", "[UI]ShareMessage",
                                   "[UI]ExitDialogMesasge", "[UI]ExitDialogOKButton", "[UI]ExitDialogCancelButton",
                                   "[UI]ShareResultDialog/Saved", "[UI]ShareResultDialog/Copied",
                                   "[UI]ShareResultDialog/Failed"};
  for (TextLocalization* text : controller->GetComponentsInChildren<TextLocalization>(true)) {
    // The header's numbers start from a placeholder text, which the scene base replaces.
    if (!text->PriorText.empty() || filled.contains(text)) continue;
    keys.push_back(text->GetKey());
  }
  for (const std::string& language : AppConfig::Data().buildInfo.LANG_LIST) {
    TovenikSettings::Set言語(language);
    for (const std::string& key : keys) EXPECT_TRUE(TextLocalization::Contains(key)) << language << ": " << key;
  }
}

}  // namespace
