#include "engine/text/RichText.h"

#include <unicode/utf8.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

namespace engine {

namespace {

// Longer runs between "<" and ">" are not tags; bounding the search keeps a text full of
// stray "<" linear.
constexpr std::size_t MAX_TAG_LENGTH = 48;
constexpr float MAX_LENGTH_VALUE = 4096.0f;

std::string_view Unquote(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

std::optional<float> ParseNumber(std::string_view text) {
  float value = 0.0f;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

std::optional<RichLength> ParseLength(std::string_view text, bool allowPercent) {
  RichLength length;
  length.unit = RichLength::Unit::Pixels;
  if (text.ends_with("px")) {
    text.remove_suffix(2);
  } else if (text.ends_with("em")) {
    text.remove_suffix(2);
    length.unit = RichLength::Unit::Em;
  } else if (allowPercent && text.ends_with("%")) {
    text.remove_suffix(1);
    length.unit = RichLength::Unit::Percent;
  }
  const std::optional<float> value = ParseNumber(text);
  if (!value || *value <= 0.0f || *value > MAX_LENGTH_VALUE) {
    return std::nullopt;
  }
  length.value = *value;
  return length;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<SDL_Color> ParseColor(std::string_view text) {
  if (text.empty() || text.front() != '#') {
    return std::nullopt;
  }
  text.remove_prefix(1);
  const bool shortForm = text.size() == 3 || text.size() == 4;
  if (!shortForm && text.size() != 6 && text.size() != 8) {
    return std::nullopt;
  }
  Uint8 channels[4] = {0, 0, 0, 255};
  const std::size_t digitsPerChannel = shortForm ? 1 : 2;
  for (std::size_t channel = 0; channel * digitsPerChannel < text.size(); ++channel) {
    int value = 0;
    for (std::size_t digit = 0; digit < digitsPerChannel; ++digit) {
      const int nibble = HexDigit(text[channel * digitsPerChannel + digit]);
      if (nibble < 0) {
        return std::nullopt;
      }
      value = value * 16 + nibble;
    }
    channels[channel] = Uint8(shortForm ? value * 17 : value);
  }
  return SDL_Color{channels[0], channels[1], channels[2], channels[3]};
}

// The tags that are open while the text is read, innermost last.
struct OpenTags {
  std::vector<RichLength> sizes;
  std::vector<RichLength> monospaces;
  std::vector<SDL_Color> colors;
  std::vector<float> rotations;

  RichStyle Current() const {
    RichStyle style;
    if (!sizes.empty()) style.size = sizes.back();
    if (!monospaces.empty()) style.monospace = monospaces.back();
    if (!colors.empty()) {
      style.hasColor = true;
      style.color = colors.back();
    }
    if (!rotations.empty()) style.rotation = rotations.back();
    return style;
  }
};

template <class T>
void Close(std::vector<T>& open) {
  if (!open.empty()) {
    open.pop_back();
  }
}

enum class TagResult { NotATag, Applied, LineBreak };

// Applies the tag whose text (between "<" and ">") is `tag`.
TagResult ApplyTag(std::string_view tag, OpenTags& open) {
  std::string name(tag.substr(0, tag.find('=')));
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  const bool hasValue = name.size() < tag.size();
  const std::string_view value = hasValue ? Unquote(tag.substr(name.size() + 1)) : std::string_view();

  if (!hasValue) {
    if (name == "br") return TagResult::LineBreak;
    if (name == "/size") return Close(open.sizes), TagResult::Applied;
    if (name == "/color") return Close(open.colors), TagResult::Applied;
    if (name == "/mspace") return Close(open.monospaces), TagResult::Applied;
    if (name == "/rotate") return Close(open.rotations), TagResult::Applied;
    return TagResult::NotATag;
  }
  if (name == "size") {
    const std::optional<RichLength> size = ParseLength(value, true);
    if (!size) return TagResult::NotATag;
    open.sizes.push_back(*size);
    return TagResult::Applied;
  }
  if (name == "mspace") {
    const std::optional<RichLength> width = ParseLength(value, false);
    if (!width) return TagResult::NotATag;
    open.monospaces.push_back(*width);
    return TagResult::Applied;
  }
  if (name == "color") {
    const std::optional<SDL_Color> color = ParseColor(value);
    if (!color) return TagResult::NotATag;
    open.colors.push_back(*color);
    return TagResult::Applied;
  }
  if (name == "rotate") {
    const std::optional<float> degrees = ParseNumber(value);
    if (!degrees) return TagResult::NotATag;
    open.rotations.push_back(*degrees);
    return TagResult::Applied;
  }
  return TagResult::NotATag;
}

}  // namespace

float RichLength::Resolve(float em) const {
  switch (unit) {
    case Unit::Pixels: return value;
    case Unit::Percent: return em * value / 100.0f;
    case Unit::Em: return em * value;
    case Unit::None: break;
  }
  return em;
}

std::vector<RichChar> RichText::Parse(std::string_view text) {
  std::vector<RichChar> chars;
  chars.reserve(text.size());
  OpenTags open;
  RichStyle style;
  const auto length = int32_t(std::min<std::size_t>(text.size(), INT32_MAX));
  int32_t at = 0;
  while (at < length) {
    const int32_t start = at;
    if (text[at] == '<') {
      const std::size_t close = text.find_first_of("<>", start + 1);
      if (close != std::string_view::npos && text[close] == '>' && close - start - 1 <= MAX_TAG_LENGTH) {
        const TagResult result = ApplyTag(text.substr(start + 1, close - start - 1), open);
        if (result != TagResult::NotATag) {
          if (result == TagResult::LineBreak) {
            chars.push_back(RichChar{U'\n', std::uint32_t(start), style});
          }
          style = open.Current();
          at = int32_t(close + 1);
          continue;
        }
      }
    }
    UChar32 codePoint = 0;
    U8_NEXT_OR_FFFD(text.data(), at, length, codePoint);
    chars.push_back(RichChar{char32_t(codePoint), std::uint32_t(start), style});
  }
  return chars;
}

std::vector<RichChar> RichText::Plain(std::string_view text) {
  std::vector<RichChar> chars;
  chars.reserve(text.size());
  const auto length = int32_t(std::min<std::size_t>(text.size(), INT32_MAX));
  int32_t at = 0;
  while (at < length) {
    const int32_t start = at;
    UChar32 codePoint = 0;
    U8_NEXT_OR_FFFD(text.data(), at, length, codePoint);
    chars.push_back(RichChar{char32_t(codePoint), std::uint32_t(start), RichStyle{}});
  }
  return chars;
}

}  // namespace engine
