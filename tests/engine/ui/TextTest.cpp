#include "engine/ui/Text.h"

#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include "engine/render/SceneRenderer.h"
#include "engine/text/TextSystem.h"
#include "engine/ui/LetterSpacing.h"
#include "support/UiTest.h"

namespace engine {
namespace {

class TextTest : public testsupport::UiTest {
 protected:
  Text* MakeText(const std::string& content, Vec2 size, const std::string& font = "Default", float fontSize = 40) {
    Text* text = MakeRect("Label", canvas, {}, size)->AddComponent<Text>();
    text->text = content;
    text->font = font;
    text->fontSize = fontSize;
    return text;
  }
  static std::u32string LineStarts(const TextLayout& layout) {
    std::u32string starts;
    for (const TextLine& line : layout.lines)
      if (line.quadCount > 0) starts.push_back(layout.quads[std::size_t(line.firstQuad)].character);
    return starts;
  }

  GameObject* canvas = MakeCanvas("Canvas");
  FontLibrary& fonts = TextSystem::Get().fonts();
};

TEST_F(TextTest, PreferredWidthMatchesTheFontsOwnMeasureInTwoFonts) {
  for (const char* content : {"Reading room", "Es's room"}) {
    float widths[2] = {};
    int index = 0;
    for (const char* font : {"LiberationSans", "DejaVuSans"}) {
      Text* text = MakeText(content, {100, 50}, font, 32);
      int expected = 0, height = 0;
      ASSERT_EQ(TTF_SizeUTF8(fonts.Open(fonts.IndexOf(font), 32), content, &expected, &height), 0);
      widths[index] = text->preferredWidth();
      EXPECT_NEAR(widths[index], float(expected), 3) << font << ": " << content;
      // Measured on one line, whatever the narrow rect does to the drawn text.
      EXPECT_GT(text->preferredHeight(), 1.5f * float(height)) << font << ": " << content;
      ++index;
    }
    EXPECT_GT(widths[1], widths[0] + 5) << content;
  }
}

TEST_F(TextTest, AutomaticSizingPicksTheLargestSizeThatFits) {
  struct Case {
    const char* content;
    Vec2 rect;
    bool atMaximum, atMinimum, fits;
  };
  const Case cases[] = {
      {"Hi", {600, 200}, true, false, true},
      {"A longer line that has to shrink to fit", {600, 100}, false, false, true},
      {"Far too much text for a box this small, even at the minimum size", {60, 20}, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    Text* text = MakeText(c.content, c.rect);
    text->enableAutoSizing = true;
    text->fontSizeMin = 12;
    text->fontSizeMax = 64;
    EXPECT_EQ(text->usedFontSize() == 64, c.atMaximum);
    EXPECT_EQ(text->usedFontSize() == 12, c.atMinimum);
    EXPECT_EQ(text->layout().fits, c.fits);
    if (!c.atMaximum && c.fits) {
      // One size larger would not fit.
      text->fontSizeMin = float(text->usedFontSize() + 1);
      EXPECT_FALSE(text->layout().fits);
    }
  }
}

// Ten full-width characters fill a line; the eleventh is a full stop, which may not begin a
// line, so the line breaks one character earlier and the stop follows its word down.
TEST_F(TextTest, JapaneseLinesNeverStartWithClosingPunctuation) {
  Text* text = MakeText("あいうえおかきくけこ。さしすせそ", {40 * 10 + 5, 400}, "NotoSansJP", 40);
  Text::SetDefaultLocale("ja");
  const TextLayout& layout = text->layout();
  Text::SetDefaultLocale("");
  ASSERT_EQ(layout.lines.size(), 2u);
  EXPECT_EQ(LineStarts(layout), U"あこ");
  EXPECT_EQ(layout.lines[0].quadCount, 9);
}

TEST_F(TextTest, CharactersMissingFromTheFontComeFromItsFallbacks) {
  Text* text = MakeText("Aあ한", {600, 100}, "Default");
  const TextLayout& layout = text->layout();
  ASSERT_EQ(layout.quads.size(), 3u);
  EXPECT_EQ(fonts.Name(layout.quads[0].glyph.font), "Default");
  for (int i : {1, 2}) {
    const GlyphRef& glyph = layout.quads[std::size_t(i)].glyph;
    EXPECT_NE(fonts.Name(glyph.font), "Default");
    EXPECT_EQ(glyph.codePoint, layout.quads[std::size_t(i)].character);
  }
}

TEST_F(TextTest, AnUnchangedTextIsNeitherLaidOutNorRasterisedAgain) {
  Text* text = MakeText("<color=#ff0000>Unchanged</color> text", {600, 100});
  SceneRenderer renderer;
  renderer.Build();
  // Two triangles for each of the 13 letters; the space has nothing to draw.
  EXPECT_EQ(renderer.drawList().triangleCount(), 2u * 13);
  const TextLayout* first = &text->layout();
  int rasterised = TextSystem::Get().atlas().RasterisedCount();
  text->color = {0, 0, 1, 0.5f};
  renderer.Build();
  EXPECT_EQ(&text->layout(), first);
  EXPECT_EQ(TextSystem::Get().atlas().RasterisedCount(), rasterised);

  text->text = "Changed";
  renderer.Build();
  EXPECT_NE(&text->layout(), first);
  text->transform().SetSizeDelta({300, 100});
  const TextLayout* resized = &text->layout();
  EXPECT_NE(resized, first);
  EXPECT_EQ(&text->layout(), resized);
}

TEST_F(TextTest, TheVertexHookSeesEveryDrawnCharacterEachFrame) {
  Text* text = MakeText("wavy", {600, 100});
  std::u32string seen;
  text->vertexHook = [&seen](CharacterQuad& quad) {
    seen.push_back(quad.character);
    quad.Move(0, 5);
  };
  float y = text->layout().quads[0].y;
  SceneRenderer renderer;
  renderer.Build();
  renderer.Build();
  EXPECT_EQ(seen, U"wavywavy");
  // The hook moves what is drawn, never the layout.
  EXPECT_EQ(text->layout().quads[0].y, y);
}

TEST_F(TextTest, AlignmentAndSpacingShapeTheLayout) {
  Text* text = MakeText("Middle", {600, 300});
  float width = text->preferredWidth();
  struct Case {
    TextAnchor anchor;
    float left;
  };
  for (const Case& c : {Case{TextAnchor::UpperLeft, 0}, Case{TextAnchor::MiddleCenter, (600 - width) / 2},
                        Case{TextAnchor::LowerRight, 600 - width}}) {
    text->alignment = c.anchor;
    EXPECT_NEAR(text->layout().lines[0].left, c.left, 1) << int(c.anchor);
  }
  text->alignment = TextAnchor::MiddleCenter;
  float top = text->layout().lines[0].top;
  text->alignment = TextAnchor::LowerCenter;
  EXPECT_GT(text->layout().lines[0].top, top + 50);

  // Letter spacing from the effect component adds to the text's own: 25 + 25 hundredths of
  // an em is 20 pixels after each of the five letters before the last.
  text->characterSpacing = 25;
  auto* effect = text->gameObject()->AddComponent<LetterSpacing>();
  effect->spacing = 25;
  EXPECT_NEAR(text->preferredWidth(), width + 5 * 20, 1);
  effect->SetEnabled(false);
  EXPECT_NEAR(text->preferredWidth(), width + 5 * 10, 1);

  text->text = "Two\nlines";
  float natural = text->preferredHeight();
  text->lineSpacing = 50;
  EXPECT_NEAR(text->preferredHeight(), natural + 20, 1);
}

}  // namespace
}  // namespace engine
