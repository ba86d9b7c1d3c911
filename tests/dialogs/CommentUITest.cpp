// The scattered lettering of Es's speech on the ID route, on the shipped fonts and texts.
#include <gtest/gtest.h>

#include <set>

#include "core/PlayerStatus.h"
#include "dialogs/CommentUI.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "localization/TextLocalization.h"
#include "scene/GameSceneTest.h"

namespace {

using engine::GameObject;

class CommentUITest : public scene_test::GameSceneTest {
 protected:
  // A speech frame with its template text showing the key, and the lettering on the frame,
  // shown once both are in place.
  CommentUI* MakeFrame(CommentUI::TYPE type, const std::string& text) {
    TextLocalization::STRINGS_TABLE["[Es]テスト_1"] = text;
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->transform().AddRect({.sizeDelta = {1080, 1920}});
    canvas->AddComponent<engine::Canvas>();
    GameObject* frame = GameObject::Create("Frame", canvas);
    frame->transform().AddRect({.sizeDelta = {980, 340}});
    frame->SetActive(false);
    GameObject* templateText = GameObject::Create("Text", frame);
    templateText->transform().AddRect({.sizeDelta = {792, 216}});
    templateText->AddComponent<engine::Text>()->fontSize = 44;
    templateText->AddComponent<TextLocalization>()->PriorKey = "[Es]テスト_1";
    auto* lettering = frame->AddComponent<CommentUI>();
    lettering->Type = type;
    frame->SetActive(true);
    return lettering;
  }
  static std::vector<engine::Text*> Letters(CommentUI* lettering) {
    GameObject* group = lettering->gameObject()->Find(CommentUI::MESSAGE_GROUP);
    return group != nullptr ? group->GetComponentsInChildren<engine::Text>() : std::vector<engine::Text*>{};
  }
};

TEST_F(CommentUITest, EveryCharacterBecomesALetterOfItsOwn) {
  CommentUI* lettering = MakeFrame(CommentUI::TYPE::ID, "ab\ncd");
  const std::vector<engine::Text*> letters = Letters(lettering);
  ASSERT_EQ(letters.size(), 4u) << "the line break is no letter";
  EXPECT_EQ(letters[0]->text, "A") << "the first letter is a capital";
  EXPECT_EQ(letters[0]->fontSize, static_cast<int>(CommentUI::FIRST_LETTER_SCALE * CommentUI::SIZE_JAPANESE));
  const std::set<std::string> fonts(TextLocalization::RANDOM_FONT.begin(), TextLocalization::RANDOM_FONT.end());
  ASSERT_FALSE(fonts.empty());
  for (size_t i = 0; i < letters.size(); ++i) {
    EXPECT_TRUE(fonts.contains(letters[i]->font)) << i << ": " << letters[i]->font;
    const float turn = letters[i]->transform().localRotation();
    EXPECT_TRUE(turn >= -10 && turn <= 9 && turn == static_cast<int>(turn)) << turn;
  }
  for (size_t i = 1; i < letters.size(); ++i) EXPECT_EQ(letters[i]->fontSize, CommentUI::SIZE_JAPANESE);
  // The second line starts again at the left, lower by a line.
  const float lineDrop = letters[0]->transform().anchoredPosition().y - letters[2]->transform().anchoredPosition().y;
  EXPECT_NEAR(lineDrop, CommentUI::LINE_HEIGHT * CommentUI::SIZE_JAPANESE, 10.5f);
  EXPECT_FLOAT_EQ(letters[2]->transform().anchoredPosition().x, 0);
  // The group is raised by a step per line and moved left by a third of the first line's
  // reach; the template hides behind the letters.
  const engine::Transform& group = lettering->gameObject()->Find(CommentUI::MESSAGE_GROUP)->transform();
  EXPECT_FLOAT_EQ(group.anchoredPosition().y, 2 * CommentUI::LINE_RAISE);
  EXPECT_LT(group.anchoredPosition().x, 0);
  EXPECT_FALSE(lettering->gameObject()->Find("Text", true)->activeSelf());

  // Lettered again, the old letters go.
  lettering->ArrangeText();
  Step(1);
  EXPECT_EQ(Letters(lettering).size(), 4u);
}

// Words keep their gap: the letter after a space starts a space's width past the one before it.
TEST_F(CommentUITest, ASpaceKeepsWordsApart) {
  const std::vector<engine::Text*> joined = Letters(MakeFrame(CommentUI::TYPE::ID, "ab"));
  const std::vector<engine::Text*> spaced = Letters(MakeFrame(CommentUI::TYPE::ID, "a b"));
  ASSERT_EQ(joined.size(), 2u);
  ASSERT_EQ(spaced.size(), 3u);
  const float gap = spaced[2]->transform().anchoredPosition().x - joined[1]->transform().anchoredPosition().x;
  EXPECT_NEAR(gap, CommentUI::SPACE_EMS * CommentUI::SIZE_JAPANESE, 0.01f);
}

// Es speaks in plain type unless the frame is the ID route's or the story is in chapter 4 of
// the ID route.
TEST_F(CommentUITest, OnlyTheIDRouteIsScattered) {
  CommentUI* plain = MakeFrame(CommentUI::TYPE::NONE, "abc");
  EXPECT_TRUE(Letters(plain).empty());
  EXPECT_TRUE(plain->gameObject()->Find("Text")->activeSelf());

  PlayerStatus::SetScenarioNo("4章ID-1");
  CommentUI* madness = MakeFrame(CommentUI::TYPE::NONE, "abc");
  EXPECT_EQ(Letters(madness).size(), 3u);
}

}  // namespace
