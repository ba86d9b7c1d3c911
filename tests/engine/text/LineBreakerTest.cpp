/*
 * Draws break opportunities as marks and compares them with hand-written patterns, because the
 * locale and not the script alone sets the rules: "주인" may break between its syllables under "ja",
 * but not under "ko".
 */
#include "engine/text/LineBreaker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The code points a line may start with, marked '^' under the text (one mark per code point).
std::string Marks(const std::u32string& text, std::string_view locale) {
  engine::LineBreaker breaker;
  std::string marks;
  // A nonzero flag at index i allows a break before code point i, so "to be or" has marks at 3 and
  // 6, after its spaces.
  for (std::uint8_t opportunity : breaker.Opportunities(text, locale)) marks += opportunity != 0 ? '^' : '.';
  return marks;
}

TEST(LineBreakerTest, BreaksFollowEachLanguagesRules) {
  struct Case {
    const char* what;
    std::u32string text;
    const char* locale;
    const char* expected;
  };
  const Case cases[] = {
      {"English breaks after spaces", U"to be or", "en", "...^..^."},
      {"Japanese keeps small kana and the full stop off a line start", U"あっ。い", "ja", "...^"},
      {"Korean keeps its words whole", U"주인이라고 해", "ko", "......^"},
      {"a Korean region and keyword are Korean too", U"주인 해", "ko_KR@lb=normal", "...^"},
      {"Korean breaks after a comma and its space", U"네, 좋아", "ko", "...^."},
      {"other languages break between Hangul syllables", U"주인", "ja", ".^"},
  };
  for (const Case& c : cases) EXPECT_EQ(Marks(c.text, c.locale), c.expected) << c.what;
}

}  // namespace
