#pragma once

#include <string>
#include <string_view>

namespace engine {

// Checks and repairs of UTF-8 text from outside: files of another encoding, texts cut in the
// middle of a character, messages that quote such bytes. What the game logs or shows must be
// whole characters. And the length of a text in characters, which layout rules count in.
class Utf8 {
 public:
  // Whether every byte belongs to a well-formed character; overlong forms and encoded
  // surrogates are not well formed.
  static bool IsValid(std::string_view text);
  // The text with each malformed sequence replaced by U+FFFD, one for each maximal part of a
  // character that cannot be completed; valid text comes back as it is.
  static std::string MakeValid(std::string_view text);
  // The characters of well-formed text as a reader counts them: code points, not bytes.
  static int CodePointCount(std::string_view text);
};

}  // namespace engine
