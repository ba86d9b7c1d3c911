#include "engine/ui/TextEditBuffer.h"

#include <algorithm>

namespace engine {
namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

int PreviousBoundary(const std::string& s, int at) {
  if (at <= 0) return 0;
  --at;
  while (at > 0 && IsContinuation(static_cast<unsigned char>(s[static_cast<size_t>(at)]))) --at;
  return at;
}

int NextBoundary(const std::string& s, int at) {
  int n = static_cast<int>(s.size());
  if (at >= n) return n;
  ++at;
  while (at < n && IsContinuation(static_cast<unsigned char>(s[static_cast<size_t>(at)]))) ++at;
  return at;
}

// The byte length of the first `count` characters.
size_t PrefixBytes(std::string_view s, int count) {
  size_t i = 0;
  for (int k = 0; k < count && i < s.size(); ++k) {
    ++i;
    while (i < s.size() && IsContinuation(static_cast<unsigned char>(s[i]))) ++i;
  }
  return i;
}

}  // namespace

int TextEditBuffer::CodePointCount(std::string_view text) {
  int n = 0;
  for (char c : text) n += !IsContinuation(static_cast<unsigned char>(c));
  return n;
}

std::string TextEditBuffer::Clean(std::string_view typed) const {
  std::string out;
  out.reserve(typed.size());
  for (size_t i = 0; i < typed.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(typed[i]);
    if (c == '\r') {
      // A Windows line break counts once.
      if (i + 1 < typed.size() && typed[i + 1] == '\n') continue;
      c = '\n';
    }
    if (c == '\n') {
      if (multiLine) out.push_back('\n');
      continue;
    }
    if (c < 0x20 || c == 0x7F) continue;
    out.push_back(static_cast<char>(c));
  }
  return out;
}

void TextEditBuffer::SetText(std::string_view text) {
  text_.clear();
  caret_ = anchor_ = 0;
  Insert(text);
}

std::string TextEditBuffer::selectedText() const {
  int from = std::min(caret_, anchor_), to = std::max(caret_, anchor_);
  return text_.substr(static_cast<size_t>(from), static_cast<size_t>(to - from));
}

bool TextEditBuffer::DeleteSelection() {
  if (!hasSelection()) return false;
  int from = std::min(caret_, anchor_), to = std::max(caret_, anchor_);
  text_.erase(static_cast<size_t>(from), static_cast<size_t>(to - from));
  caret_ = anchor_ = from;
  return true;
}

bool TextEditBuffer::Insert(std::string_view typed) {
  std::string clean = Clean(typed);
  bool changed = DeleteSelection();
  if (characterLimit > 0) {
    int room = std::max(0, characterLimit - CodePointCount(text_));
    clean.resize(PrefixBytes(clean, room));
  }
  if (clean.empty()) return changed;
  text_.insert(static_cast<size_t>(caret_), clean);
  caret_ += static_cast<int>(clean.size());
  anchor_ = caret_;
  return true;
}

bool TextEditBuffer::Backspace() {
  if (DeleteSelection()) return true;
  if (caret_ == 0) return false;
  int from = PreviousBoundary(text_, caret_);
  text_.erase(static_cast<size_t>(from), static_cast<size_t>(caret_ - from));
  caret_ = anchor_ = from;
  return true;
}

bool TextEditBuffer::DeleteForward() {
  if (DeleteSelection()) return true;
  if (caret_ >= static_cast<int>(text_.size())) return false;
  int to = NextBoundary(text_, caret_);
  text_.erase(static_cast<size_t>(caret_), static_cast<size_t>(to - caret_));
  return true;
}

void TextEditBuffer::Place(int position, bool select) {
  caret_ = position;
  if (!select) anchor_ = position;
}

void TextEditBuffer::MoveLeft(bool select) {
  if (hasSelection() && !select) return Place(std::min(caret_, anchor_), false);
  Place(PreviousBoundary(text_, caret_), select);
}

void TextEditBuffer::MoveRight(bool select) {
  if (hasSelection() && !select) return Place(std::max(caret_, anchor_), false);
  Place(NextBoundary(text_, caret_), select);
}

void TextEditBuffer::MoveHome(bool select) {
  size_t lineStart = caret_ == 0 ? std::string::npos : text_.rfind('\n', static_cast<size_t>(caret_ - 1));
  Place(lineStart == std::string::npos ? 0 : static_cast<int>(lineStart) + 1, select);
}

void TextEditBuffer::MoveEnd(bool select) {
  size_t lineEnd = text_.find('\n', static_cast<size_t>(caret_));
  Place(lineEnd == std::string::npos ? static_cast<int>(text_.size()) : static_cast<int>(lineEnd), select);
}

void TextEditBuffer::SelectAll() {
  anchor_ = 0;
  caret_ = static_cast<int>(text_.size());
}

void TextEditBuffer::SetComposition(std::string_view text, int cursor) {
  composition_ = std::string(text);
  compositionCursor_ = std::clamp(cursor, 0, CodePointCount(composition_));
}

std::string TextEditBuffer::DisplayText() const {
  if (composition_.empty()) return text_;
  std::string shown = text_;
  shown.insert(static_cast<size_t>(caret_), composition_);
  return shown;
}

int TextEditBuffer::DisplayCaret() const {
  return caret_ + static_cast<int>(PrefixBytes(composition_, compositionCursor_));
}

}  // namespace engine
