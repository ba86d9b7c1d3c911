#include "dialogs/VerticalText.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <vector>

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/text/LineBreaker.h"
#include "engine/ui/Text.h"
#include "scene/AppUtilMotion.h"

namespace {

// One cell of a column: a character, or a "!" pair that shares the cell.
using Cell = std::u32string;
using Column = std::vector<Cell>;

std::u32string Decode(std::string_view text) {
  std::u32string out;
  int32_t i = 0;
  const int32_t length = static_cast<int32_t>(text.size());
  while (i < length) {
    UChar32 c;
    U8_NEXT(reinterpret_cast<const uint8_t*>(text.data()), i, length, c);
    out.push_back(c < 0 ? U'\uFFFD' : static_cast<char32_t>(c));
  }
  return out;
}

void Encode(char32_t c, std::string& out) {
  uint8_t buffer[4];
  int32_t length = 0;
  UBool error = false;
  U8_APPEND(buffer, length, 4, static_cast<UChar32>(c), error);
  if (error) return;
  out.append(reinterpret_cast<const char*>(buffer), static_cast<size_t>(length));
}

void ReplaceAll(std::u32string& text, std::u32string_view from, std::u32string_view to) {
  for (size_t at = text.find(from); at != std::u32string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

bool IsOpening(char32_t c) {
  const int8_t type = u_charType(static_cast<UChar32>(c));
  return type == U_START_PUNCTUATION || type == U_INITIAL_PUNCTUATION;
}

bool IsLatinLetter(char32_t c) { return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z'); }

// The cells of one paragraph, with "!" and the character after it in one cell.
Column CellsOf(std::u32string_view paragraph) {
  Column cells;
  for (size_t i = 0; i < paragraph.size(); ++i) {
    if (paragraph[i] == U'!' && i + 1 < paragraph.size()) {
      cells.push_back(Cell{paragraph[i], paragraph[i + 1]});
      ++i;
    } else {
      cells.push_back(Cell{paragraph[i]});
    }
  }
  return cells;
}

// Cuts a paragraph into columns of at most max cells, keeping line-start rules (see the
// header). `mayStart[i]` says whether a column may begin with cell i.
std::vector<Column> CutColumns(const Column& cells, const std::vector<bool>& mayStart, size_t max) {
  std::vector<Column> columns;
  size_t begin = 0;
  while (max > 0 && cells.size() - begin > max) {
    size_t cut = begin + max;
    if (!mayStart[cut]) {
      // Closing punctuation and small kana hang at the end of this column; an opening bracket
      // before the cut goes on to the next column instead, as does anything that cannot hang.
      const bool hangs = !IsOpening(cells[cut - 1].back()) && (cut + 1 == cells.size() || mayStart[cut + 1]);
      size_t earlier = cut - 1;
      while (earlier > begin && !mayStart[earlier]) --earlier;
      cut = hangs || earlier == begin ? cut + 1 : earlier;
    }
    columns.emplace_back(cells.begin() + static_cast<std::ptrdiff_t>(begin), cells.begin() + static_cast<std::ptrdiff_t>(cut));
    begin = cut;
  }
  if (begin < cells.size()) columns.emplace_back(cells.begin() + static_cast<std::ptrdiff_t>(begin), cells.end());
  return columns;
}

// Whether a column may start with each cell of the paragraph: ICU's strict Japanese line
// breaking allows a break before its first character, and that character is not in HYP_FRONT.
std::vector<bool> ColumnStarts(const Column& cells) {
  std::u32string text;
  std::vector<size_t> firstCodePoint;
  for (const Cell& cell : cells) {
    firstCodePoint.push_back(text.size());
    text += cell;
  }
  static thread_local engine::LineBreaker breaker;
  const std::vector<std::uint8_t> opportunities = breaker.Opportunities(text, "ja");
  std::vector<bool> mayStart(cells.size(), false);
  for (size_t i = 1; i < cells.size(); ++i) {
    const char32_t first = cells[i].front();
    mayStart[i] = opportunities[firstCodePoint[i]] != 0 && VerticalText::HYP_FRONT.find(first) == std::u32string_view::npos;
  }
  return mayStart;
}

// The vertical presentation form of a character, or the character itself.
char32_t VerticalFormOf(char32_t c) {
  const std::u32string_view forms = VerticalText::VerticalForms;
  for (size_t i = 0; i + 1 < forms.size(); i += 2)
    if (forms[i] == c) return forms[i + 1];
  return c;
}

bool Contains(std::u32string_view set, char32_t c) { return set.find(c) != std::u32string_view::npos; }

void AppendCell(const Cell& cell, std::string& out) {
  const bool single = cell.size() == 1;
  const bool rotate = single && (Contains(VerticalText::HalfRotateCharacters, cell[0]) || IsLatinLetter(cell[0]) ||
                                 Contains(VerticalText::FullRotateCharacters, cell[0]));
  const bool half = single && Contains(VerticalText::HalfCharacters, cell[0]);
  if (rotate) out += "<mspace=1em><rotate=-90>";
  else if (half) out += "<mspace=1em>";
  for (char32_t c : cell) Encode(VerticalFormOf(c), out);
  if (rotate) out += "</rotate></mspace>";
  else if (half) out += "</mspace>";
}

}  // namespace

std::string VerticalText::Convert(std::string_view orgText, int maxLengthPerLine) {
  assert(maxLengthPerLine >= 0 && "a column length is never negative");
  std::u32string text = Decode(orgText);
  ReplaceAll(text, U"！？", U"!?");
  ReplaceAll(text, U"！！", U"!!");

  std::vector<Column> columns;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = std::min(text.find(U'\n', start), text.size());
    std::u32string_view paragraph(text.data() + start, end - start);
    if (!paragraph.empty() && paragraph.back() == U'\r') paragraph.remove_suffix(1);
    if (!paragraph.empty()) {
      const Column cells = CellsOf(paragraph);
      for (Column& column : CutColumns(cells, ColumnStarts(cells), static_cast<size_t>(maxLengthPerLine)))
        columns.push_back(std::move(column));
    }
    start = end + 1;
  }

  size_t rows = 0;
  for (const Column& column : columns) rows = std::max(rows, column.size());
  std::string out;
  const Cell filler{FILLER};
  for (size_t r = 0; r < rows; ++r) {
    if (r > 0) out += '\n';
    // The first column is drawn rightmost, so the row is written from the last column.
    for (auto column = columns.rbegin(); column != columns.rend(); ++column)
      AppendCell(r < column->size() ? (*column)[r] : filler, out);
  }
  return out;
}

bool VerticalText::Set(engine::Transform* transform, std::string_view text, int maxLengthPerLine) {
  engine::Text* component = transform != nullptr ? transform->gameObject()->GetComponent<engine::Text>() : nullptr;
  if (component == nullptr) {
    engine::Log::Error("VerticalText: ", transform != nullptr ? transform->gameObject()->Path() : "(none)",
                       " has no text to show a vertical text on");
    return false;
  }
  std::string converted = Convert(text, maxLengthPerLine);
  if (component->text == converted) return true;
  component->SetText(std::move(converted));
  AppUtil::SetAlpha(static_cast<engine::Component*>(component), 0);
  component->StartRoutine(AdjustPosition(component), "VerticalText.AdjustPosition");
  return true;
}

engine::Routine VerticalText::AdjustPosition(engine::Text* textComponent) {
  engine::Ref<engine::Text> text(textComponent);
  const bool autoSizing = text->enableAutoSizing;
  text->enableAutoSizing = false;
  text->SetMargins(0, 0, 0, 0);
  co_await engine::EndOfFrame{};
  if (!text) co_return;
  const float spare = text->transform().rect().width - text->renderedSize().x;
  text->SetMargins(std::max(0.0f, spare * 0.5f), 0, 0, 0);
  co_await engine::EndOfFrame{};
  if (!text) co_return;
  co_await AppUtil::FadeIn(static_cast<engine::Component*>(text.Get()), FADE_SECONDS);
  if (text) text->enableAutoSizing = autoSizing;
}
