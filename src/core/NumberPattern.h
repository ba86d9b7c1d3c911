#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Writes a non-negative decimal number through a display pattern of the kind the game's texts
// carry ("0.00", "+0", "#,##0.00", "0.00 EGO"):
// - "0" is a digit that is always shown, "#" a digit shown only when the number has it;
//   integer digits beyond the placeholders all appear at the first one.
// - "." is the decimal point; it appears only when at least one fraction digit follows.
// - "," between integer placeholders groups the integer digits by three with ",".
// - Text in single or double quotes, and a character after "\", is shown as it stands;
//   every other character is literal text as well.
// - ";" ends the pattern: the sections for negative numbers and zero are never needed,
//   because amounts shown in the game are never negative.
// Percent, per-mille and exponent notation are not interpreted, because no display text of
// the game uses them; their characters show as literal text.
class NumberPattern {
 public:
  // The number is integerPart followed by the decimal fraction digits fractionDigits (only
  // '0'..'9'). The pattern shows as many fraction digits as it has placeholders after its
  // decimal point and cuts the rest off without rounding; callers that want rounding round
  // before they call. Fraction digits beyond those given count as zeros.
  static std::string Format(std::string_view pattern, std::uint64_t integerPart,
                            std::string_view fractionDigits);
};
