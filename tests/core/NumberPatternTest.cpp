#include <gtest/gtest.h>

#include <cstdint>

#include "core/NumberPattern.h"

namespace {

TEST(NumberPatternTest, PlaceholdersLiteralsAndGroupingFollowThePattern) {
  const struct {
    const char* pattern;
    std::uint64_t integerPart;
    const char* fraction;
    const char* text;
  } cases[] = {
      {"0.00", 12, "345", "12.34"},         // cut, not rounded
      {"0.00", 0, "", "0.00"},
      {"0.0000", 1, "5", "1.5000"},         // missing fraction digits are zeros
      {"#,##0.00", 1234567, "891", "1,234,567.89"},
      {"#,##0", 999, "", "999"},
      {"#,#", 1000, "", "1,000"},
      {"000", 5, "", "005"},
      {"0", 1234, "", "1234"},              // extra digits go to the first placeholder
      {"0-0", 123, "", "12-3"},
      {"#", 0, "", ""},
      {"#.##", 0, "5", ".5"},
      {"0.##", 3, "10", "3.1"},
      {"0.##", 3, "00", "3"},
      {".00", 12, "5", "12.50"},
      {"0.", 12, "9", "12"},
      {"+0 EGO", 7, "", "+7 EGO"},
      {"'#'0", 5, "", "#5"},
      {"\"0.0\" 0", 5, "", "0.0 5"},
      {"\\#0\\", 5, "", "#5\\"},
      {"'unclosed 0", 5, "", "unclosed 0"},
      {"0.0;(0.0)", 2, "25", "2.2"},
      {"0.0.0", 2, "25", "2.25"},           // only the first point counts
      {"EGO", 5, "", "EGO"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pattern);
    EXPECT_EQ(NumberPattern::Format(c.pattern, c.integerPart, c.fraction), c.text);
  }
}

}  // namespace
