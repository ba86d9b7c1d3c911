// Every object the talk scene's code looks up by path or name exists in the shipped scene, with
// the components the code expects on it, and every text key the room's code builds for its list
// and buttons has a text in each language.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "EsRoomTest.h"
#include "core/AppConfig.h"
#include "core/TovenikSettings.h"
#include "dialogs/CommentUI.h"
#include "engine/Assets.h"
#include "engine/animation/Animator.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "scene/OnClickHandler.h"
#include "support/ScenePaths.h"
#include "talk/Glasses.h"
#include "talk/TalkScript.h"
#include "talk/TalkText.h"

namespace {

using engine::GameObject;
using testsupport::ExpectButton;
using testsupport::ExpectComponent;

// Each test starts from the freshly entered room that RoomPathsTest::SetUp leaves in `room`, so a
// test may overwrite texts or switch the language without preparing the room for the next one.
class EsRoomPathsTest : public talk_test::RoomPathsTest {
 protected:
  // The `true` makes the search take in hidden objects, which matters because much of the room is
  // inactive until a talk needs it. A miss is recorded but does not stop the test, so the caller
  // gets null and must check it before going further down.
  static GameObject* Expect(const GameObject* from, std::string_view path) {
    GameObject* found = from->Find(path, true);
    EXPECT_NE(found, nullptr) << from->Path() << "/" << path;
    return found;
  }
};

TEST_F(EsRoomPathsTest, TheRoomHasEveryObjectItsCodeLooksUp) {
  EXPECT_NE(room->GetComponent<SceneTalk>(), nullptr);
  EXPECT_NE(GameObject::FindByName(SceneBase::EGO_COUNT), nullptr) << "a scene with the EGO header";
  // The message screen is in this list for its Image and on the next check for its OnClickHandler,
  // as it needs both components on one object.
  for (std::string_view path : {SceneTalk::FOOTER, SceneTalk::SCROLL_SHADE1, SceneTalk::SCROLL_SHADE2,
                                SceneTalk::ES_BACKGROUND, SceneTalk::MESSAGE_SCREEN})
    ExpectComponent<engine::Image>(room, path);
  ExpectComponent<OnClickHandler>(room, SceneTalk::MESSAGE_SCREEN);
  ExpectButton(room, SceneTalk::TALK_AREA);
  ExpectButton(room, SceneTalk::BUTTERFLY_BONUS);
  ExpectComponent<engine::Animator>(room, SceneTalk::BUTTERFLY_BONUS);
  ExpectComponent<engine::ScrollRect>(room, SceneTalk::TALK_ITEM_GROUP);
  ExpectComponent<engine::InputField>(room, SceneTalk::THINKING_AREA);
  // For these objects only their presence is checked, not any component.
  for (std::string_view path : {SceneTalk::SCENARIO_FILTER, SceneTalk::EHON_GROUP, SceneTalk::FUKIDASI_GROUP,
                                SceneTalk::RESULT_CANVAS, SceneTalk::ES_MAIN, SceneTalk::MOVE_EYE})
    Expect(room, path);
  // The template and the remember scroll are looked up from the container, not from the room, so
  // without a container both checks are skipped instead of dereferencing null.
  if (GameObject* container = Expect(room, SceneTalk::ITEM_CONTAINER)) {
    ExpectComponent<TalkItem>(container, SceneTalk::ITEM_TEMPLATE);
    Expect(container, SceneTalk::REMEMBER_SCROLL);
  }

  // Es's three views, each with its speech frame (a text whose parent is the frame, with the
  // ID route's lettering) and glasses; the front view's animator plays her faces.
  for (std::string_view view : {SceneTalk::ES_FRONT, SceneTalk::ES_SIDE, SceneTalk::ES_BELOW}) {
    // The view's name is joined to the prefix with no slash, because the two together make one
    // object name, unlike the row paths, which add "/" between their parts.
    GameObject* es = Expect(room, std::string(SceneTalk::ES_VIEW) + std::string(view));
    if (es == nullptr) continue;
    // The speech text is found by its type and not by a path, so the first TextLocalization below
    // a view has to be the one in the speech frame.
    auto* comment = es->GetComponentInChildren<TextLocalization>(true);
    // This must be fatal, since the next two checks go through `comment` to its object and that
    // object's parent.
    ASSERT_NE(comment, nullptr) << view;
    EXPECT_NE(comment->gameObject()->GetComponent<TalkText>(), nullptr) << view;
    EXPECT_NE(comment->gameObject()->parent()->GetComponent<CommentUI>(), nullptr) << view;
    EXPECT_NE(es->GetComponentInChildren<Glasses>(true), nullptr) << view;
  }
  ExpectComponent<engine::Animator>(room, std::string(SceneTalk::ES_VIEW) + std::string(SceneTalk::ES_FRONT));

  // The answer buttons and the counselings' progress bar.
  auto* choices = room->Find(SceneTalk::CHOICE_GROUP, true)->GetComponent<ChoiceGroup>();
  ASSERT_NE(choices, nullptr);
  // Exactly three: the play tests expect three answers on screen and answer with the key "2" for
  // the second.
  ASSERT_EQ(choices->ButtonList.size(), 3u);
  for (const auto& button : choices->ButtonList) {
    ASSERT_NE(button.Get(), nullptr);
    EXPECT_NE(button->GetComponent<OnClickHandler>(), nullptr);
    EXPECT_NE(button->GetComponentInChildren<TextLocalization>(true), nullptr);
  }
  // The progress bar hangs below the choice group, so its parts are looked up from there.
  for (const char* part : {"Text", "Bar", "Bar/Current", "Bar/Icon"})
    Expect(choices->gameObject(), std::string(ChoiceGroup::PROGRESS_BAR) + "/" + part);
}

TEST_F(EsRoomPathsTest, TheListTemplateHasEveryPartOfARow) {
  GameObject* row =
      room->Find(std::string(SceneTalk::ITEM_CONTAINER) + "/" + std::string(SceneTalk::ITEM_TEMPLATE), true);
  // Every check below starts from this row, so the test ends here if the template is missing.
  ASSERT_NE(row, nullptr);
  for (std::string_view button :
       {TalkItem::SCENARIO_BUTTON, TalkItem::RETRY_BUTTON, TalkItem::BUTTON_LOCKED, TalkItem::ICH_ES_BUTTON})
    ExpectButton(row, button);
  for (std::string_view text : {TalkItem::TITLE_TEXT, TalkItem::SUBTITLE_TEXT, TalkItem::EFFECT_TEXT,
                                TalkItem::BOOK_TEXT, TalkItem::RANK_UP_TITLE})
    ExpectComponent<TextLocalization>(row, text);
  // The price, the light and the butterfly notice sit inside the scenario button, so their paths
  // begin with its name, while the other parts are looked up from the row itself.
  const std::string button(TalkItem::SCENARIO_BUTTON);
  ExpectComponent<TextLocalization>(row, button + "/" + std::string(TalkItem::PRICE_TEXT));
  ExpectComponent<TextLocalization>(row, std::string(TalkItem::RETRY_BUTTON) + "/" + std::string(TalkItem::RETRY_TEXT));
  for (std::string_view part : {TalkItem::LIGHT, TalkItem::BUTTERFLY_NOTICE})
    Expect(row, button + "/" + std::string(part));
  for (std::string_view part :
       {TalkItem::MIRROR_ICON, TalkItem::INACTIVE_SCREEN, TalkItem::CLEARED_MARK, TalkItem::RANK_UP_EFFECT})
    Expect(row, part);
  // These four need only a plain Text. The "EffectText" here is the one inside the value layout,
  // looked up separately from TalkItem::EFFECT_TEXT above.
  for (const char* value : {"EffectText", "BeforeText", "Arrow", "AfterText"})
    ExpectComponent<engine::Text>(row, std::string(TalkItem::VALUE_LAYOUT) + "/" + value);
}

// Es's faces are the animator's triggers: each one the player can meet has a trigger and a state.
TEST_F(EsRoomPathsTest, EveryFaceOfEsHasItsTrigger) {
  // The faces are read from the controller's file, so this test does not depend on what the loaded
  // animator is playing.
  std::ifstream file(engine::Assets::Root() + "/animators/EsFront.json");
  ASSERT_TRUE(file.good());
  const nlohmann::json controller = nlohmann::json::parse(file);
  std::set<std::string> triggers;
  // Parameters of other types are passed over, so a bool or a number with a face's name does not
  // count as its trigger.
  for (const auto& parameter : controller["parameters"])
    if (parameter["type"] == "trigger") triggers.insert(parameter["name"].get<std::string>());
  for (std::string_view face : {TalkScript::FACE_WAIT, TalkScript::FACE_MAIN, TalkScript::FACE_SMILE,
                                TalkScript::FACE_MAD, TalkScript::FACE_ID, TalkScript::FACE_SE})
    EXPECT_TRUE(triggers.contains(std::string(face))) << face;
}

// The shipped-data test measures the story's texts in the frames of the room (tests/data/
// TextFrame.h): the room's texts have those fonts and widths, and room for their lines.
TEST_F(EsRoomPathsTest, TheRoomsTextsHaveTheFramesTheStoryIsMeasuredIn) {
  struct Frame {
    std::string path;
    const char* fontKey;
    float size;
    float width;
    int lines;
  };
  const std::string row = std::string(SceneTalk::ITEM_CONTAINER) + "/" + std::string(SceneTalk::ITEM_TEMPLATE) + "/";
  // The list's type is written out because a range-for cannot deduce it from nested braces.
  for (const Frame& frame :
       std::initializer_list<Frame>{{"BGCanvas/Es正面/CommentFrame/CommentText", "Es", 44, 792, 3},
                                    {"BGCanvas/Es横向き/CommentFrame/CommentText", "Es", 44, 792, 3},
                                    {"BGCanvas/Esアオリ/CommentFrame/CommentText", "Es", 44, 792, 3},
                                    {"UICanvas/UI2/ChoiceGroup/Choice1/Text", "Default", 44, 792, 1},
                                    {row + "TitleText", "Default", 44, 600, 1},
                                    {row + "SubtitleText", "Default", 34, 600, 1}}) {
    GameObject* object = Expect(room, frame.path);
    // A missing object has already been reported by Expect; going on lets the other frames still
    // be measured.
    if (object == nullptr) continue;
    auto* text = object->GetComponent<engine::Text>();
    EXPECT_EQ(object->GetComponent<TextLocalization>()->FontKey, frame.fontKey) << frame.path;
    EXPECT_EQ(text->fontSize, frame.size) << frame.path;
    EXPECT_FLOAT_EQ(object->transform().size().x, frame.width) << frame.path;
    // As many full-width letters as the width holds, on as many lines as the frame has.
    std::string full;
    for (int line = 0; line < frame.lines; ++line) {
      // The break goes between lines only. One after the last line would add an empty line and ask
      // for more height than the frame is meant to have.
      if (line > 0) full += "\n";
      // A full-width letter is about as wide as the font size, and the cast drops the fraction:
      // 792 / 44 gives 18 letters a line, 600 / 44 gives 13 and 600 / 34 gives 17.
      for (int letter = 0; letter < static_cast<int>(frame.width / frame.size); ++letter) full += "国";
    }
    // The filler has to be set before the layout is read, so that the fit is judged on full lines
    // and not on the text the scene came with.
    text->SetText(full);
    EXPECT_TRUE(text->layout().fits) << frame.path << " holds " << frame.lines << " lines";
  }
}

TEST_F(EsRoomPathsTest, EveryTextKeyOfTheRoomHasATextInEachLanguage) {
  // The keys are written out by hand, so a key newly built by the room's code is covered only once
  // it is added here. The three rank-up titles differ only in their suffix.
  const std::vector<std::string> keys = {
      "[UI]ScenarioButton/PriceText", "[UI]ScenarioItem/EffectTextTime", "[UI]ScenarioItem/EffectTextTap",
      "[UI]RankUpEffect/TitleText本", "[UI]RankUpEffect/TitleText対話",  "[UI]RankUpEffect/TitleText診断",
      "[UI]RankUpEffect/EgoText",     "[UI]RestartButton/Text",          "[UI]TalkButton/Text",
      "[UI]GreetingButton/Text",      "[UI]SuggestButton/Text",          "[UI]DialogueButton/Text",
      "[UI]ReadingButton/Text",       "[UI]GetBackButton/Text",          "[UI]TakeBookButton/Text",
      "[UI]BookInfo/TitleText",       "[UI]RememberButton/Text",         "[UI]ScenarioRetryButton/TextNoAd",
      "[UI]UI_Header/EgoCount",       "[UI]UI_Header/EgoPerSecond",      std::string(TalkScript::FIRST_REMARK)};
  // The languages come from the build's configuration, so one added there is checked without a
  // change here.
  for (const std::string& language : AppConfig::Data().buildInfo.LANG_LIST) {
    // Contains takes no language, so the setting has to be switched before the keys are looked up.
    TovenikSettings::Set言語(language);
    for (const std::string& key : keys) EXPECT_TRUE(TextLocalization::Contains(key)) << language << ": " << key;
  }
}

}  // namespace
