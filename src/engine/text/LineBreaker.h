#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <unicode/unistr.h>

U_NAMESPACE_BEGIN
class BreakIterator;
U_NAMESPACE_END

namespace engine {

// Where a line may break, by ICU's line-break rules for a locale. The rules are the strict
// ones (the "lb=strict" locale keyword unless the locale names another): Japanese needs them
// to keep small kana such as "っ" and the long-vowel mark off a line start, besides the
// closing brackets and "。" / "、" that every variant keeps there. Korean keeps its words
// whole (breaks only where a space or punctuation allows, as Korean text is set on screen):
// ICU would break between any two Hangul syllables. A word longer than a line is still cut by
// the layout. ICU iterators are costly to create, so one is kept per locale.
class LineBreaker {
 public:
  LineBreaker();
  ~LineBreaker();
  LineBreaker(const LineBreaker&) = delete;
  LineBreaker& operator=(const LineBreaker&) = delete;

  // For each code point of `text`, 1 when a line may start with it (never the first), else 0.
  // `locale` is an ICU locale id such as "ja" or "en_US"; empty means the root rules.
  std::vector<std::uint8_t> Opportunities(const std::u32string& text, std::string_view locale);

 private:
  icu::BreakIterator* Iterator(std::string_view locale);

  std::map<std::string, std::unique_ptr<icu::BreakIterator>, std::less<>> iterators_;
  // ICU iterators keep a reference to the text they were last given.
  icu::UnicodeString utf16_;
};

}  // namespace engine
