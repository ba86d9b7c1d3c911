// Vertical writing by transposition: columns right to left, cells tagged to keep one width.
#include <gtest/gtest.h>

#include <string>

#include "core/TovenikTime.h"
#include "dialogs/VerticalText.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/text/RichText.h"
#include "engine/ui/Text.h"
#include "support/UiTest.h"

namespace {

const std::string M = "<mspace=1em>", EM = "</mspace>";
const std::string R = "<mspace=1em><rotate=-90>", ER = "</rotate></mspace>";

TEST(VerticalText, TransposesColumnsRightToLeftAndKeepsCharactersOffAColumnStart) {
  struct Case {
    const char* what;
    const char* text;
    int max;
    std::string expected;
  };
  const Case cases[] = {
      {"one column", "あい", 0, "あ\nい"},
      {"first column rightmost, shorter ones filled", "あいう\nえ", 0, "えあ\n　い\n　う"},
      {"an empty paragraph makes no column", "あ\n\nい", 0, "いあ"},
      {"empty text", "", 0, ""},
      {"a full stop hangs below the length, in its vertical form", "あいう。", 3, "あ\nい\nう\n︒"},
      {"a long paragraph is cut", "あいうえ", 3, "えあ\n　い\n　う"},
      {"a small kana hangs too", "あいうっ", 3, "あ\nい\nう\nっ"},
      {"an opening bracket never ends a column", "あい「う」", 3, "﹁あ\nうい\n﹂　"},
      {"comma, brackets and ellipsis take vertical forms", "、『…』", 0, "︑\n﹃\n︙\n﹄"},
      {"the long vowel mark turns", "ー", 0, R + "ー" + ER},
      {"digits stand in one-em cells", "12", 0, M + "1" + EM + "\n" + M + "2" + EM},
      {"dashes and Latin letters turn", "-A", 0, R + "-" + ER + "\n" + R + "A" + ER},
      {"full-width !? shares one cell", "あ！？", 0, "あ\n!?"},
      {"a ! shares its cell with the next character", "あ!!い", 0, "あ\n!!\nい"},
  };
  for (const Case& c : cases) EXPECT_EQ(VerticalText::Convert(c.text, c.max), c.expected) << c.what;
}

// Brackets are also tag characters of the text engine; the converted text must still show them.
TEST(VerticalText, AngleBracketsSurviveTheTextEnginesTags) {
  const std::vector<engine::RichChar> chars = engine::RichText::Parse(VerticalText::Convert("<>", 0));
  ASSERT_EQ(chars.size(), 3u);  // "<", the row break, ">"
  for (size_t i : {0u, 2u}) {
    EXPECT_EQ(chars[i].codePoint, i == 0 ? U'<' : U'>');
    EXPECT_FLOAT_EQ(chars[i].style.rotation, -90.0f);
    EXPECT_TRUE(chars[i].style.monospace.Set());
  }
}

class VerticalTextShown : public testsupport::UiTest {};

// The block of rows is centred by a left margin and fades in on real time, so it also appears
// while a dialog holds the game clock.
TEST_F(VerticalTextShown, CentresTheRowsAndFadesThemInWhileGameTimeIsPaused) {
  engine::GameObject* canvas = MakeCanvas("Canvas");
  engine::Text* text = MakeRect("Quote", canvas, {0, 0}, {600, 800})->AddComponent<engine::Text>();
  text->enableAutoSizing = true;
  text->SetMargins(40, 40, 40, 40);
  Tovenik::Time::Pause(false);

  ASSERT_TRUE(VerticalText::Set(&text->transform(), "あいう\nえお", 0));
  EXPECT_EQ(text->text, VerticalText::Convert("あいう\nえお", 0));
  EXPECT_FLOAT_EQ(text->color.a, 0.0f);
  Step(3);
  EXPECT_FALSE(text->enableAutoSizing) << "the rows are measured at the text's own size";
  const float spare = 600 - text->renderedSize().x;
  ASSERT_GT(spare, 0);
  EXPECT_NEAR(text->margin.left, spare / 2, 0.5f);
  EXPECT_EQ(text->margin.top + text->margin.right + text->margin.bottom, 0);
  Step(20);
  EXPECT_FLOAT_EQ(text->color.a, 1.0f);
  EXPECT_TRUE(text->enableAutoSizing);

  // The same text again changes nothing.
  ASSERT_TRUE(VerticalText::Set(&text->transform(), "あいう\nえお", 0));
  EXPECT_FLOAT_EQ(text->color.a, 1.0f);
  Tovenik::Time::Play(false);
}

TEST_F(VerticalTextShown, AnObjectWithoutTextIsRefused) {
  engine::LogCapture log;
  EXPECT_FALSE(VerticalText::Set(&MakeRect("Empty", MakeCanvas("Canvas"), {0, 0}, {10, 10})->transform(), "あ", 0));
  EXPECT_TRUE(log.Contains("has no text")) << log.Text();
}

}  // namespace
