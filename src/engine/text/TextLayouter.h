#pragma once

#include <SDL2/SDL_pixels.h>

#include <string>
#include <string_view>

#include "engine/text/FontLibrary.h"
#include "engine/text/LineBreaker.h"
#include "engine/text/RichText.h"
#include "engine/text/TextLayout.h"

namespace engine {

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

// How a text is to be laid out. Sizes and rectangle are in pixels.
struct TextSettings {
  std::string font{FontLibrary::DEFAULT_FONT};
  int size = 36;
  // The rectangle; a width of 0 or less never wraps and a height of 0 or less never limits.
  float width = 0.0f;
  float height = 0.0f;
  HorizontalAlignment horizontal = HorizontalAlignment::Left;
  VerticalAlignment vertical = VerticalAlignment::Top;
  // Extra advance after every character, in hundredths of an em of that character's size
  // (10 adds a tenth of the size); negative values tighten.
  float letterSpacing = 0.0f;
  // Extra distance between baselines, in hundredths of an em of the line's largest size,
  // added to the font's own line height. A UI text whose line spacing is a factor m of the
  // natural height sets (m - 1) * lineSkip / size * 100, lineSkip from FontLibrary::LineMetrics.
  float lineSpacing = 0.0f;
  bool wrap = true;
  // When set, the base size is the largest whole size in [minSize, maxSize] at which the
  // text fits, and `size` is not used.
  bool autoSize = false;
  int minSize = 10;
  int maxSize = 72;
  // The colour of characters outside <color> tags.
  SDL_Color color{255, 255, 255, 255};
  // ICU locale of the text for line breaking, e.g. "ja"; empty means the root rules.
  std::string locale;
  // Whether tags are read; off, a text is shown exactly as written ("<" and all).
  bool richText = true;
};

// Lays rich texts out: tags, per-character fallback fonts, ICU line breaking, alignment,
// spacing and automatic sizing. Everything is measured from font metrics, so it works
// without a window; nothing is rasterised here.
//
// Lines break at line feeds ("\n" or "<br>") and, when wrapping, before the first character
// that would cross the rectangle's right edge: at the last ICU break opportunity of the line,
// else (a word longer than the line) right before that character. Spaces at the end of a line
// hang past the edge and do not count towards its width; ideographic spaces are characters
// like any other, since vertical text fills its cells with them.
class TextLayouter {
 public:
  explicit TextLayouter(FontLibrary& fonts);

  TextLayout Layout(std::string_view richText, const TextSettings& settings);

  // Width of the text on one line per line feed, at `size` (at `maxSize` when sizing
  // automatically); the rectangle is ignored.
  float PreferredWidth(std::string_view richText, const TextSettings& settings);
  // Height of the text wrapped (when wrapping is on) to `width`, at the same size.
  float PreferredHeight(std::string_view richText, const TextSettings& settings, float width);

  FontLibrary& Fonts() { return fonts_; }

 private:
  struct Prepared;

  Prepared Prepare(std::string_view richText, const TextSettings& settings);
  TextLayout Arrange(const Prepared& text, const TextSettings& settings, int baseSize, bool withQuads);
  int FitSize(const Prepared& text, const TextSettings& settings);
  TextSettings Unbounded(const TextSettings& settings) const;

  FontLibrary& fonts_;
  LineBreaker breaker_;
};

}  // namespace engine
