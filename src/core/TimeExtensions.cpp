#include "core/TimeExtensions.h"

#include <charconv>
#include <cstdint>

std::string TimeExtensions::ToBinaryString(const DateTime& dateTime) {
  return std::to_string(dateTime.ToBinary());
}

std::optional<DateTime> TimeExtensions::Convert2DateTime(std::string_view text) {
  std::int64_t code = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, code);
  if (error != std::errc() || stop != end) {
    return std::nullopt;
  }
  return DateTime::FromBinary(code);
}
