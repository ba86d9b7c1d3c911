#include "core/NumberPattern.h"

#include <algorithm>
#include <charconv>

namespace {

enum class Part { DIGIT, OPTIONAL_DIGIT, POINT, GROUP, TEXT };

bool IsSpecial(char c) {
  switch (c) {
    case '0': case '#': case '.': case ',': case ';': case '\\': case '\'': case '"': return true;
    default: return false;
  }
}

// Walks the first section of a pattern and reports its parts in order, with quoted and
// escaped text already unwrapped, so that both passes over a pattern read it the same way.
template <class Visit>
void WalkPattern(std::string_view pattern, Visit visit) {
  std::size_t i = 0;
  while (i < pattern.size()) {
    char c = pattern[i];
    switch (c) {
      case '0': visit(Part::DIGIT, std::string_view{}); ++i; break;
      case '#': visit(Part::OPTIONAL_DIGIT, std::string_view{}); ++i; break;
      case '.': visit(Part::POINT, std::string_view{}); ++i; break;
      case ',': visit(Part::GROUP, std::string_view{}); ++i; break;
      case ';': return;
      case '\\':
        // A lone backslash at the very end has nothing to escape and shows as itself.
        visit(Part::TEXT, pattern.substr(i + 1 < pattern.size() ? i + 1 : i, 1));
        i += 2;
        break;
      case '\'':
      case '"': {
        // An unclosed quote runs to the end of the pattern, as a translator most likely meant.
        std::size_t close = pattern.find(c, i + 1);
        std::size_t stop = close == std::string_view::npos ? pattern.size() : close;
        visit(Part::TEXT, pattern.substr(i + 1, stop - i - 1));
        i = stop + 1;
        break;
      }
      default: {
        std::size_t stop = i + 1;
        while (stop < pattern.size() && !IsSpecial(pattern[stop])) ++stop;
        visit(Part::TEXT, pattern.substr(i, stop - i));
        i = stop;
        break;
      }
    }
  }
}

struct PatternLayout {
  int integerPlaceholders = 0;
  int firstIntegerDigit = -1;  // index of the first "0" among the integer placeholders
  int fractionPlaceholders = 0;
  int lastFractionDigit = -1;  // index of the last "0" among the fraction placeholders
  bool grouping = false;
};

PatternLayout MeasurePattern(std::string_view pattern) {
  PatternLayout layout;
  bool afterPoint = false;
  bool groupPending = false;
  WalkPattern(pattern, [&](Part part, std::string_view) {
    switch (part) {
      case Part::DIGIT:
      case Part::OPTIONAL_DIGIT:
        if (afterPoint) {
          if (part == Part::DIGIT) layout.lastFractionDigit = layout.fractionPlaceholders;
          ++layout.fractionPlaceholders;
        } else {
          if (part == Part::DIGIT && layout.firstIntegerDigit < 0) {
            layout.firstIntegerDigit = layout.integerPlaceholders;
          }
          if (groupPending) layout.grouping = true;
          ++layout.integerPlaceholders;
        }
        break;
      case Part::POINT: afterPoint = true; break;
      case Part::GROUP:
        if (!afterPoint && layout.integerPlaceholders > 0) groupPending = true;
        break;
      case Part::TEXT: break;
    }
  });
  return layout;
}

}  // namespace

std::string NumberPattern::Format(std::string_view pattern, std::uint64_t integerPart,
                                  std::string_view fractionDigits) {
  const PatternLayout layout = MeasurePattern(pattern);

  char integerText[20];
  int integerLength = 0;
  if (integerPart != 0) {
    integerLength = static_cast<int>(
        std::to_chars(integerText, integerText + sizeof integerText, integerPart).ptr - integerText);
  }
  const int minimumDigits =
      layout.firstIntegerDigit < 0 ? 0 : layout.integerPlaceholders - layout.firstIntegerDigit;
  const int integerDigits = std::max(integerLength, minimumDigits);
  auto integerDigit = [&](int place) {
    return place < integerLength ? integerText[integerLength - 1 - place] : '0';
  };
  auto fractionDigit = [&](int index) {
    return index < static_cast<int>(fractionDigits.size()) ? fractionDigits[index] : '0';
  };
  // Optional fraction digits are shown up to the last one that is not zero.
  int fractionShown = layout.lastFractionDigit + 1;
  for (int j = fractionShown; j < layout.fractionPlaceholders; ++j) {
    if (fractionDigit(j) != '0') fractionShown = j + 1;
  }

  std::string out;
  auto emitIntegerDigit = [&](int place) {
    out += integerDigit(place);
    if (layout.grouping && place > 0 && place % 3 == 0) out += ',';
  };
  auto emitIntegerDigitsDownTo = [&](int lowestPlace) {
    for (int place = integerDigits - 1; place >= lowestPlace; --place) emitIntegerDigit(place);
  };

  int integerSeen = 0;
  int fractionSeen = 0;
  bool afterPoint = false;
  WalkPattern(pattern, [&](Part part, std::string_view text) {
    switch (part) {
      case Part::DIGIT:
      case Part::OPTIONAL_DIGIT:
        if (afterPoint) {
          if (fractionSeen < fractionShown) out += fractionDigit(fractionSeen);
          ++fractionSeen;
        } else {
          const int place = layout.integerPlaceholders - 1 - integerSeen;
          if (integerSeen == 0) {
            emitIntegerDigitsDownTo(place);
          } else if (place < integerDigits) {
            emitIntegerDigit(place);
          }
          ++integerSeen;
        }
        break;
      case Part::POINT:
        // Only the first decimal point counts; later ones are dropped.
        if (afterPoint) break;
        afterPoint = true;
        if (layout.integerPlaceholders == 0) emitIntegerDigitsDownTo(0);
        if (fractionShown > 0) out += '.';
        break;
      case Part::GROUP: break;
      case Part::TEXT: out += text; break;
    }
  });
  return out;
}
