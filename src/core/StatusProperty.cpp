#include "core/StatusProperty.h"

#include <charconv>

#include "engine/Log.h"

std::optional<std::int32_t> StatusProperty::ParseInt(std::string_view text) {
  // from_chars takes no "+", which a decimal integer may carry; a sign after it is no number.
  std::string_view digits = text;
  if (!digits.empty() && digits[0] == '+') {
    digits.remove_prefix(1);
    if (digits.empty() || digits[0] == '-') {
      return std::nullopt;
    }
  }
  std::int32_t value = 0;
  const char* end = digits.data() + digits.size();
  auto [stop, error] = std::from_chars(digits.data(), end, value);
  if (error != std::errc() || stop != end) {
    return std::nullopt;
  }
  return value;
}

std::optional<bool> StatusProperty::ParseBool(std::string_view text) {
  auto equalsIgnoringCase = [text](std::string_view word) {
    if (text.size() != word.size()) {
      return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
      char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
      if (c != word[i]) {
        return false;
      }
    }
    return true;
  };
  if (equalsIgnoringCase("true")) {
    return true;
  }
  if (equalsIgnoringCase("false")) {
    return false;
  }
  return std::nullopt;
}

void StatusProperty::LogRejected(std::string_view text, std::string_view expected) {
  engine::Log::Warning("Status value \"", text, "\" is not ", expected, "; nothing was stored");
}
