#pragma once

#include <string>
#include <string_view>

#include "engine/Routine.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

// Japanese book quotations are shown in vertical writing: columns read from top to bottom,
// the first column on the right. The text engine lays text out only in horizontal rows, so
// the text is transposed: row r holds the r-th cell of every column, the first column last,
// and the characters that must turn with the writing direction are tagged.
//
// Convert's rules, in order:
//   - "！？" and "！！" become "!?" and "!!", and a "!" shares one cell with the character after
//     it in its column, so that each such pair stands upright in one cell.
//   - Each line of the text is one paragraph; an empty one makes no column. A paragraph longer
//     than the column length is cut into columns of that length (0: never cut). A column never
//     begins with a character that may not start a line: the closing punctuation, small kana
//     and marks that ICU's strict Japanese line breaking and the list HYP_FRONT keep off a
//     line start. Such a character stays at the end of the column before (one character may
//     hang below the length); when it cannot hang, the cut moves up to the last place where a
//     column may start, so that an opening bracket never ends a column either.
//   - Columns shorter than the longest are filled with the ideographic space "　".
//   - Brackets, dashes and Latin letters turn −90° in a one-em cell, so that they point along
//     the column; half-width punctuation, spaces and digits stand upright in a one-em cell,
//     so that every column keeps the same width.
//   - Full-width punctuation takes its vertical form: the comma and full stop sit in the
//     top right of their cell, brackets open and close along the column, the ellipsis runs
//     down, and the long vowel mark and wave dash turn −90°. The cut into columns is decided
//     on the ordinary characters, so the line-start rules see the text as written.
class VerticalText {
 public:
  VerticalText() = delete;

  // Turned −90° in a one-em cell, besides the Latin letters A–Z and a–z.
  static constexpr std::u32string_view HalfRotateCharacters = U"()<>＜＞-=";
  // Upright in a one-em cell.
  static constexpr std::u32string_view HalfCharacters = U",. 0123456789";
  // May not begin a column.
  static constexpr std::u32string_view HYP_FRONT =
      U",)]｝、。）〕〉》」』】〙〗〟’”｠»‐゠–〜ー?!！？‼⁇⁈⁉・:;。.";
  // Full-width marks that turn −90° in their own cell.
  static constexpr std::u32string_view FullRotateCharacters = U"ー―—～〜";
  // Full-width punctuation and its vertical presentation form, pair by pair.
  static constexpr std::u32string_view VerticalForms =
      U"、︑。︒，︐「﹁」﹂『﹃』﹄（︵）︶【︻】︼《︽》︾〈︿〉﹀〔︹〕︺｛︷｝︸〖︗〗︘…︙‥︰";
  static constexpr char32_t FILLER = U'　';

  // The transposed, tagged text; maxLengthPerLine 0 never cuts a paragraph.
  static std::string Convert(std::string_view orgText, int maxLengthPerLine);

  // Shows text vertically on the UI text of the object. A text that already shows it is left
  // alone; otherwise it turns transparent at once and AdjustPosition, owned by the text
  // component, centres and fades it in. False (and logged) when the object has no UI text.
  static bool Set(engine::Transform* transform, std::string_view text, int maxLengthPerLine);
  // Lays the rows out at the text's own size, then centres the block of rows in the rect by a
  // left margin, waiting for the end of a frame after each step, and fades the text in over
  // FADE_SECONDS of real time. The text's automatic sizing is off meanwhile and comes back as
  // it was.
  static engine::Routine AdjustPosition(engine::Text* textComponent);

  static constexpr double FADE_SECONDS = 0.2;
};
