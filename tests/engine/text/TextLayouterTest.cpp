/*
 * Lays out real fonts and checks the resulting sizes, lines and quads. Widths are compared with
 * SDL_ttf's own measure of the whole string, while wrapping is checked by reading the characters
 * of each line back from its quads. The tests share one font library, opened once for the suite,
 * and each gets its own layouter on top of it. Tags are followed from the source text into the
 * quads, and for rotation on into the mesh that TextMesh builds from them.
 */
#include "engine/text/TextLayouter.h"

#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/text/TextMesh.h"
#include "engine/text/TtfSession.h"

namespace engine {
namespace {

class TextLayouterTest : public ::testing::Test {
 protected:
  // GoogleTest runs this before it constructs the first fixture, so the layouter member can
  // dereference the font library. The session comes first because SDL_ttf must be initialised
  // before a font is opened.
  static void SetUpTestSuite() {
    session = std::make_unique<TtfSession>();
    fonts = std::make_unique<FontLibrary>(FontSet::Load(EGO_ASSET_DIR "/fonts/FontSet.json", EGO_ASSET_DIR));
  }
  // The reverse of the setup order, since SDL_ttf fonts have to be closed while the library is
  // still running.
  static void TearDownTestSuite() {
    fonts.reset();
    session.reset();
  }

  // Sets just the font and the size; a test that depends on width, height, locale or alignment has
  // to set them itself.
  static TextSettings Settings(const char* font, int size) {
    TextSettings settings;
    settings.font = font;
    settings.size = size;
    return settings;
  }

  // The quads of all lines lie in one array, and a line owns the run of quadCount entries from
  // firstQuad. The text is rebuilt from quads, so characters that produce none, such as spaces,
  // are missing from it. The line index must be valid.
  static std::u32string LineText(const TextLayout& layout, int line) {
    std::u32string text;
    const TextLine& info = layout.lines[std::size_t(line)];
    for (int quad = info.firstQuad; quad < info.firstQuad + info.quadCount; ++quad) {
      text.push_back(layout.quads[std::size_t(quad)].character);
    }
    return text;
  }

  // SDL_ttf's own measure of a whole string, shaped by HarfBuzz.
  static float ShapedWidth(const char* font, const char* text, int size) {
    int width = 0;
    int height = 0;
    // A fatal assertion cannot be used in a function that returns a value, so a failed measurement
    // is recorded here and the width is still returned.
    EXPECT_EQ(TTF_SizeUTF8(fonts->Open(fonts->IndexOf(font), size), text, &width, &height), 0) << font;
    return float(width);
  }

  static inline std::unique_ptr<TtfSession> session;
  static inline std::unique_ptr<FontLibrary> fonts;
  TextLayouter layouter{*fonts};
};

TEST_F(TextLayouterTest, PreferredWidthAgreesWithSdlTtfAndWiderFontsMeasureWider) {
  for (const char* text : {"Reading room", "Hello world", "minimum"}) {
    float widths[2] = {};
    int index = 0;
    for (const char* font : {"LiberationSans", "DejaVuSans"}) {
      widths[index] = layouter.PreferredWidth(text, Settings(font, 32));
      EXPECT_NEAR(widths[index], ShapedWidth(font, text, 32), 3.0f) << font << ": " << text;
      ++index;
    }
    // Guards against both names resolving to one font: each width could then still agree with
    // SDL_ttf's measure, but the two would be equal.
    EXPECT_GT(widths[1], widths[0] + 5.0f) << text;
  }
}

// SDL_ttf shapes a whole string with HarfBuzz; laying characters out one by one must come to
// the same width in the Japanese and Korean fonts, or centred and auto-sized texts drift.
TEST_F(TextLayouterTest, PreferredWidthInCjkFontsAgreesWithShapedText) {
  struct Case {
    const char* font;
    const char* text;
  };
  // The cases cover kana with kanji, Hangul, and Latin letters inside CJK fonts, where pairs such
  // as "AV" are narrower than the sum of their advances if kerning is applied.
  const Case cases[] = {
      {"NotoSansJP", "読書の部屋で、エスが待っている。"},
      {"NotoSansJP", "「こころ」とは何か？"},
      {"IPAGothic", "ゆっくり読んでください"},
      {"NotoSansKR", "독서실의 에고"},
      {"NanumGothic", "마음이란 무엇인가"},
      // CJK fonts keep the kerning of their Latin letters only in the OpenType tables.
      {"NotoSansJP", "Tokyo AVENUE"},
      {"NotoSansJP", "EGOを手に入れた"},
      {"IPAPGothic", "Yesterday's WAVE"},
  };
  for (const Case& c : cases) {
    // SDL_ttf keeps fractional pen positions where characters laid out one by one advance by
    // whole pixels; on texts this short that parts them by two pixels at most.
    EXPECT_NEAR(layouter.PreferredWidth(c.text, Settings(c.font, 32)), ShapedWidth(c.font, c.text, 32), 2.0f)
        << c.font << ": " << c.text;
  }
}

TEST_F(TextLayouterTest, PreferredHeightGrowsWithWrappedLines) {
  const TextSettings settings = Settings("Default", 20);
  const char* text = "The reading room keeps every quiet thought";
  const float oneLine = layouter.PreferredHeight(text, settings, 10000.0f);
  // Two lines would give about twice the height, so the factor of 2.5 demands at least three lines
  // at a width of 120, against the single line that 10000 allows.
  EXPECT_GT(layouter.PreferredHeight(text, settings, 120.0f), oneLine * 2.5f);
  EXPECT_FLOAT_EQ(layouter.PreferredHeight("a\nb", settings, 10000.0f),
                  layouter.PreferredHeight("a<br>b", settings, 10000.0f));
}

TEST_F(TextLayouterTest, AutomaticSizingPicksTheLargestSizeThatFits) {
  // The size of 0 is not used for these layouts, because automatic sizing picks one between
  // minSize and maxSize and reports it in fontSize.
  TextSettings settings = Settings("NotoSansJP", 0);
  settings.width = 300.0f;
  settings.height = 100.0f;
  settings.autoSize = true;
  settings.minSize = 8;
  settings.maxSize = 48;
  settings.locale = "ja";

  const TextLayout shortText = layouter.Layout("はい", settings);
  // Two characters at 48 pixels take about 96 of the 300 available, so the upper bound and not the
  // rectangle limits the size.
  EXPECT_EQ(shortText.fontSize, 48);
  EXPECT_TRUE(shortText.fits);

  const char* longText = "本を読むたびに、心の奥で小さな声がささやく。その声に耳を傾けると、忘れていた記憶が少しずつ戻ってくる。";
  const TextLayout shrunk = layouter.Layout(longText, settings);
  EXPECT_LT(shrunk.fontSize, 48);
  EXPECT_GT(shrunk.fontSize, 8);
  EXPECT_TRUE(shrunk.fits);
  EXPECT_LE(shrunk.height, settings.height);
  // Fitting alone would not prove the choice is the largest one, so the next size up is laid out
  // as a fixed size and must overflow.
  TextSettings oneLarger = settings;
  oneLarger.autoSize = false;
  oneLarger.size = shrunk.fontSize + 1;
  EXPECT_FALSE(layouter.Layout(longText, oneLarger).fits);

  // Even size 8 is taller than 5 pixels. The search then settles on the minimum and reports the
  // overflow through fits instead of going below it.
  settings.height = 5.0f;
  const TextLayout overflowing = layouter.Layout(longText, settings);
  EXPECT_EQ(overflowing.fontSize, 8);
  EXPECT_FALSE(overflowing.fits);
}

TEST_F(TextLayouterTest, JapanesePunctuationAndSmallKanaNeverStartALineNorBracketsEndOne) {
  const std::u32string forbidden = U"。、」』）】っゃョァー､｣！？";
  // Opening brackets belong to what follows them, so they never end a line either.
  const std::u32string openers = U"「『（【";
  // The marks are scattered at uneven distances so that different widths bring different ones to a
  // line's edge.
  const char* text =
      "あいうえお。かきくけこ、さしすせそ」たちつてとっなにぬねのーはひふへほ､まみむめも｣やゆよ"
      "らりるれろ』わをんあい）かきくけ】さしすせゃたちつてョなにぬねァはひふへ！まみむめ？"
      "あいう「かきくけこさ『たちつてと（なにぬねの【はひふへほ";
  const int size = 20;
  TextSettings settings = Settings("NotoSansJP", size);
  settings.locale = "ja";
  for (int cells = 2; cells <= 12; ++cells) {
    // A full-width character is as wide as the font size, so five cells come to 100 pixels; the
    // extra half pixel keeps a line that fills its cells exactly from failing on rounding.
    settings.width = float(cells * size) + 0.5f;
    const TextLayout layout = layouter.Layout(text, settings);
    // Without several lines the loop below would have few or no line starts to check and could
    // pass for nothing.
    ASSERT_GT(layout.lines.size(), 2u) << cells;
    for (int line = 1; line < int(layout.lines.size()); ++line) {
      const std::u32string shown = LineText(layout, line);
      // Calling front() or back() on an empty string is undefined, so these checks must stop the
      // test first.
      ASSERT_FALSE(shown.empty());
      EXPECT_EQ(forbidden.find(shown.front()), std::u32string::npos) << "line " << line << " of width " << cells;
      const std::u32string before = LineText(layout, line - 1);
      ASSERT_FALSE(before.empty());
      EXPECT_EQ(openers.find(before.back()), std::u32string::npos) << "line " << line - 1 << " of width " << cells;
    }
  }
  // At five cells the full stop would open the second line; "お" goes down with it instead.
  settings.width = float(5 * size) + 0.5f;
  EXPECT_EQ(LineText(layouter.Layout(text, settings), 1).substr(0, 2), U"お。");
}

TEST_F(TextLayouterTest, LatinTextBreaksBetweenWords) {
  TextSettings settings = Settings("Default", 20);
  settings.width = 150.0f;
  const char* text = "The reading room keeps every quiet thought";
  const std::u32string plain = U"The reading room keeps every quiet thought";
  const TextLayout layout = layouter.Layout(text, settings);
  ASSERT_GT(layout.lines.size(), 2u);
  EXPECT_TRUE(layout.fits);
  for (int line = 1; line < int(layout.lines.size()); ++line) {
    const TextQuad& first = layout.quads[std::size_t(layout.lines[std::size_t(line)].firstQuad)];
    EXPECT_EQ(plain[std::size_t(first.charIndex - 1)], U' ') << "line " << line;
    EXPECT_LE(layout.lines[std::size_t(line)].width, settings.width);
  }

  // A single word wider than the rectangle offers no place to break. It is cut between characters
  // all the same, and fits turns false to tell the caller that the width was too small.
  const TextLayout cut = layouter.Layout("Supercalifragilisticexpialidocious", settings);
  EXPECT_GT(cut.lines.size(), 1u);
  EXPECT_FALSE(cut.fits);
}

TEST_F(TextLayouterTest, AlignmentPlacesLinesInTheRectangle) {
  struct Case {
    HorizontalAlignment horizontal;
    VerticalAlignment vertical;
    float left;
    float top;
  };
  TextSettings settings = Settings("Default", 24);
  settings.width = 400.0f;
  settings.height = 200.0f;
  // Laid out with the default alignment, this gives both the free space and the reference
  // position. A text 60 wide, for instance, would leave 340 of the 400, so centring starts it at
  // 170 and right alignment at 340.
  const TextLayout plain = layouter.Layout("Quiet", settings);
  const float freeWidth = settings.width - plain.width;
  const float freeHeight = settings.height - plain.height;
  const Case cases[] = {
      {HorizontalAlignment::Left, VerticalAlignment::Top, 0.0f, 0.0f},
      {HorizontalAlignment::Center, VerticalAlignment::Middle, freeWidth / 2, freeHeight / 2},
      {HorizontalAlignment::Right, VerticalAlignment::Bottom, freeWidth, freeHeight},
  };
  for (const Case& c : cases) {
    settings.horizontal = c.horizontal;
    settings.vertical = c.vertical;
    const TextLayout layout = layouter.Layout("Quiet", settings);
    EXPECT_FLOAT_EQ(layout.lines[0].left, c.left);
    EXPECT_FLOAT_EQ(layout.lines[0].top, c.top);
    // A quad need not begin exactly at its line's left edge, so its shift from the default layout
    // is compared, not its absolute position.
    EXPECT_FLOAT_EQ(layout.quads[0].x - plain.quads[0].x, c.left);
  }
}

TEST_F(TextLayouterTest, SpacingAddsHundredthsOfAnEm) {
  TextSettings settings = Settings("Default", 40);
  const float plainWidth = layouter.PreferredWidth("abc", settings);
  const float plainHeight = layouter.PreferredHeight("a\nb", settings, 0.0f);
  // At size 40 these come to 40 * 10 / 100 = 4 and 40 * 50 / 100 = 20 pixels. Spacing is added
  // between neighbours only; counting it after the last one as well would give 12 and 40 instead
  // of the expected 8 and 20.
  settings.letterSpacing = 10.0f;
  settings.lineSpacing = 50.0f;
  // Two gaps of 4 pixels between three characters, and half an em between the two lines.
  EXPECT_FLOAT_EQ(layouter.PreferredWidth("abc", settings), plainWidth + 8.0f);
  EXPECT_FLOAT_EQ(layouter.PreferredHeight("a\nb", settings, 0.0f), plainHeight + 20.0f);
}

TEST_F(TextLayouterTest, SizeTagChangesTheLineHeight) {
  // The size 60 tag is closed before the last line, so 50% there is taken from the base of 30 and
  // gives 15. The line heights should follow at about twice and half the first; the limits of 1.8
  // and 0.6 leave room for rounding.
  const TextLayout layout = layouter.Layout("small\n<size=60>large</size>\n<size=50%>tiny", Settings("Default", 30));
  ASSERT_EQ(layout.lines.size(), 3u);
  EXPECT_GT(layout.lines[1].height, layout.lines[0].height * 1.8f);
  EXPECT_LT(layout.lines[2].height, layout.lines[0].height * 0.6f);
  EXPECT_EQ(layout.quads[std::size_t(layout.lines[1].firstQuad)].glyph.size, 60);
  EXPECT_EQ(layout.quads[std::size_t(layout.lines[2].firstQuad)].glyph.size, 15);
}

TEST_F(TextLayouterTest, ColourTagReachesTheQuads) {
  TextSettings settings = Settings("Default", 30);
  settings.color = SDL_Color{10, 20, 30, 255};
  // A colour tag replaces the colour from the settings, alpha included, and does not blend with
  // it; after the closing tag the settings apply again.
  const TextLayout layout = layouter.Layout("<color=#FF000080>R</color>G", settings);
  ASSERT_EQ(layout.quads.size(), 2u);
  EXPECT_EQ(layout.quads[0].color.r, 255);
  EXPECT_EQ(layout.quads[0].color.g, 0);
  EXPECT_EQ(layout.quads[0].color.a, 128);
  EXPECT_EQ(layout.quads[1].color.r, 10);
  EXPECT_EQ(layout.quads[1].color.b, 30);
}

TEST_F(TextLayouterTest, MonospaceGivesEveryCharacterTheSameCell) {
  // At size 32, 1em is 32 pixels, so both spellings must give the same cells.
  for (const char* text : {"<mspace=1em>iWl1。ー</mspace>", "<mspace=32>iWl1。ー</mspace>"}) {
    const TextLayout layout = layouter.Layout(text, Settings("NotoSansJP", 32));
    ASSERT_EQ(layout.quads.size(), 6u);
    for (std::size_t quad = 1; quad < layout.quads.size(); ++quad) {
      // Pivots are compared because the quads differ in width: the distance between left edges
      // would vary with the glyphs even when the cells are equal.
      EXPECT_FLOAT_EQ(layout.quads[quad].pivotX - layout.quads[quad - 1].pivotX, 32.0f) << text;
    }
    // The narrow "i" is centred in its cell.
    const TextQuad& narrow = layout.quads[0];
    EXPECT_NEAR(narrow.x + narrow.width / 2, 16.0f, 1.5f) << text;
  }
}

TEST_F(TextLayouterTest, RotateTagTurnsTheQuadAboutItsCentre) {
  const TextLayout layout = layouter.Layout("ー<rotate=-90>ー</rotate>", Settings("NotoSansJP", 40));
  ASSERT_EQ(layout.quads.size(), 2u);
  EXPECT_EQ(layout.quads[0].rotation, 0.0f);
  EXPECT_EQ(layout.quads[1].rotation, -90.0f);
  std::vector<CharacterQuad> mesh;
  // The layout keeps the quad upright and only records the angle; the corners are turned when the
  // mesh is built. The empty hook leaves them as they are.
  TextMesh::Build(layout, {}, mesh);
  // Measures the bounding box over all four corners, because after a turn a given corner is no
  // longer on the same side of the quad.
  auto extent = [](const CharacterQuad& quad, bool horizontal) {
    float low = 1e9f, high = -1e9f;
    for (const SDL_FPoint& corner : quad.corners) {
      low = std::min(low, horizontal ? corner.x : corner.y);
      high = std::max(high, horizontal ? corner.x : corner.y);
    }
    return high - low;
  };
  // The long-vowel mark is a wide, flat stroke; turned, it stands upright in the same cell.
  EXPECT_GT(extent(mesh[0], true), extent(mesh[0], false) * 2);
  EXPECT_NEAR(extent(mesh[1], true), extent(mesh[0], false), 0.01f);
  EXPECT_NEAR(extent(mesh[1], false), extent(mesh[0], true), 0.01f);
  // The turn must not change the advance: the centres stay one em, 40 pixels, apart, give or take
  // the stroke's own offset in its cell.
  EXPECT_NEAR(mesh[1].Centre().x - mesh[0].Centre().x, 40.0f, 2.5f);
}

TEST_F(TextLayouterTest, EmptyTextHasNoLines) {
  const TextLayout layout = layouter.Layout("", Settings("Default", 30));
  // An empty text yields no line at all, not one blank line with a height, so callers must not
  // read lines[0] without checking.
  EXPECT_TRUE(layout.lines.empty());
  EXPECT_EQ(layout.width, 0.0f);
  EXPECT_EQ(layout.height, 0.0f);
}

}  // namespace
}  // namespace engine
