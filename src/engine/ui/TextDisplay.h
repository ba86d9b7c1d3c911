#pragma once

#include <optional>
#include <string>

#include "engine/Math.h"

namespace engine {

// What an input field needs of the text that shows it. A text graphic implements this next
// to Graphic; the input field then hands it the text as it is being edited (with the input
// method's composition), asks it to wrap long lines in a multi-line field, and places its
// caret where the text's layout says. Without one, the field still edits, and shows its caret
// at the start of the text's rect.
class TextDisplay {
 public:
  virtual ~TextDisplay() = default;
  // Shows the text exactly as typed: tags in it are not read.
  virtual void SetDisplayedText(const std::string& text) = 0;
  virtual void SetWrapping(bool wrap) = 0;
  // Where the caret stands before the character at the byte offset of the displayed text: a
  // rectangle of no width and the line's height, in the text object's own space; none while
  // the text has no layout.
  virtual std::optional<Rect> CaretRect(int byteOffset) const = 0;
};

}  // namespace engine
