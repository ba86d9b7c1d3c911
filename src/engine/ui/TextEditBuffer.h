#pragma once

#include <string>
#include <string_view>

namespace engine {

// The editing model of an input field: UTF-8 text, a caret and a selection (byte offsets
// that always sit on character boundaries), a character limit, and the input method's
// composition, which is shown at the caret but is not part of the text until committed.
class TextEditBuffer {
 public:
  // 0: no limit. Counted in characters (code points).
  int characterLimit = 0;
  // Single-line text keeps no line breaks: typed or pasted ones are dropped.
  bool multiLine = false;

  const std::string& text() const { return text_; }
  // Replaces the text (trimmed to the limit) and puts the caret at its end.
  void SetText(std::string_view text);

  int caret() const { return caret_; }
  int anchor() const { return anchor_; }
  bool hasSelection() const { return caret_ != anchor_; }
  std::string selectedText() const;

  // Each returns whether the text changed.
  bool Insert(std::string_view typed);
  bool Backspace();
  bool DeleteForward();
  bool DeleteSelection();

  void MoveLeft(bool select);
  void MoveRight(bool select);
  // The start and end of the caret's line.
  void MoveHome(bool select);
  void MoveEnd(bool select);
  void SelectAll();

  void SetComposition(std::string_view text, int cursor);
  const std::string& composition() const { return composition_; }
  // The text as shown: the composition placed at the caret.
  std::string DisplayText() const;
  // The caret's byte offset in the displayed text.
  int DisplayCaret() const;

  static int CodePointCount(std::string_view text);

 private:
  void Place(int position, bool select);
  std::string Clean(std::string_view typed) const;

  std::string text_;
  int caret_ = 0;
  int anchor_ = 0;
  std::string composition_;
  int compositionCursor_ = 0;
};

}  // namespace engine
