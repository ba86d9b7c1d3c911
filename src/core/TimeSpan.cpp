#include "core/TimeSpan.h"

#include <cassert>
#include <cmath>
#include <cstdio>

namespace {

constexpr std::uint64_t MAGNITUDE_OF_MIN = std::uint64_t{1} << 63;
constexpr std::uint64_t MAX_DAYS = MAGNITUDE_OF_MIN / TimeSpan::TICKS_PER_DAY;
constexpr int FRACTION_DIGITS = 7;

// Reads exactly `count` decimal digits at `pos`, or none when they are not all there.
std::optional<std::uint64_t> ReadDigits(std::string_view text, std::size_t& pos, std::size_t count) {
  if (text.size() - pos < count) {
    return std::nullopt;
  }
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < count; ++i) {
    char c = text[pos + i];
    if (c < '0' || c > '9') {
      return std::nullopt;
    }
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  pos += count;
  return value;
}

std::size_t CountDigits(std::string_view text, std::size_t pos) {
  std::size_t end = pos;
  while (end < text.size() && text[end] >= '0' && text[end] <= '9') {
    ++end;
  }
  return end - pos;
}

// Reads ":" and two digits below `limit`, the form of minutes and seconds.
std::optional<std::uint64_t> ReadField(std::string_view text, std::size_t& pos, std::uint64_t limit) {
  if (pos >= text.size() || text[pos] != ':') {
    return std::nullopt;
  }
  ++pos;
  std::optional<std::uint64_t> value = ReadDigits(text, pos, 2);
  if (!value || *value >= limit) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

TimeSpan TimeSpan::FromSeconds(double seconds) {
  assert(!std::isnan(seconds) && "a duration of NaN seconds");
  if (std::isnan(seconds)) {
    return Zero();
  }
  double ticks = seconds * static_cast<double>(TICKS_PER_SECOND);
  // 2^63 is exact as a double; anything at or beyond it does not fit a tick count.
  if (ticks >= static_cast<double>(MAGNITUDE_OF_MIN)) {
    return MaxValue();
  }
  if (ticks <= -static_cast<double>(MAGNITUDE_OF_MIN)) {
    return MinValue();
  }
  return TimeSpan(std::llround(ticks));
}

TimeSpan TimeSpan::FromMinutes(double minutes) { return FromSeconds(minutes * 60.0); }

TimeSpan TimeSpan::operator-() const {
  return ticks_ == std::numeric_limits<std::int64_t>::min() ? MaxValue() : TimeSpan(-ticks_);
}

TimeSpan& TimeSpan::operator+=(TimeSpan other) {
  if (__builtin_add_overflow(ticks_, other.ticks_, &ticks_)) {
    *this = other.ticks_ > 0 ? MaxValue() : MinValue();
  }
  return *this;
}

TimeSpan& TimeSpan::operator-=(TimeSpan other) {
  if (__builtin_sub_overflow(ticks_, other.ticks_, &ticks_)) {
    *this = other.ticks_ < 0 ? MaxValue() : MinValue();
  }
  return *this;
}

std::string TimeSpan::ToString() const {
  // The magnitude is taken unsigned so that MinValue, which has no positive twin, prints too.
  std::uint64_t magnitude = ticks_ < 0 ? 0 - static_cast<std::uint64_t>(ticks_)
                                       : static_cast<std::uint64_t>(ticks_);
  std::uint64_t days = magnitude / TICKS_PER_DAY;
  unsigned hours = static_cast<unsigned>(magnitude % TICKS_PER_DAY / TICKS_PER_HOUR);
  unsigned minutes = static_cast<unsigned>(magnitude % TICKS_PER_HOUR / TICKS_PER_MINUTE);
  unsigned seconds = static_cast<unsigned>(magnitude % TICKS_PER_MINUTE / TICKS_PER_SECOND);
  unsigned fraction = static_cast<unsigned>(magnitude % TICKS_PER_SECOND);

  char buffer[48];
  int length = std::snprintf(buffer, sizeof buffer, "%s", ticks_ < 0 ? "-" : "");
  if (days > 0) {
    length += std::snprintf(buffer + length, sizeof buffer - length, "%llu.",
                            static_cast<unsigned long long>(days));
  }
  length += std::snprintf(buffer + length, sizeof buffer - length, "%02u:%02u:%02u", hours,
                          minutes, seconds);
  if (fraction > 0) {
    length += std::snprintf(buffer + length, sizeof buffer - length, ".%07u", fraction);
  }
  return std::string(buffer, static_cast<std::size_t>(length));
}

std::optional<TimeSpan> TimeSpan::Parse(std::string_view text) {
  std::size_t pos = 0;
  bool negative = !text.empty() && text[0] == '-';
  if (negative) {
    ++pos;
  }

  // The first run of digits is the day count when a "." follows it, else the hours.
  std::uint64_t days = 0;
  std::size_t leading = CountDigits(text, pos);
  if (leading == 0) {
    return std::nullopt;
  }
  if (pos + leading < text.size() && text[pos + leading] == '.') {
    // No day count of more than eight digits is in range, and stopping here keeps the
    // reading of the digits from overflowing.
    if (leading > 8) {
      return std::nullopt;
    }
    days = *ReadDigits(text, pos, leading);
    if (days > MAX_DAYS) {
      return std::nullopt;
    }
    ++pos;
  }
  std::optional<std::uint64_t> hours = ReadDigits(text, pos, 2);
  if (!hours || *hours >= 24) {
    return std::nullopt;
  }
  std::optional<std::uint64_t> minutes = ReadField(text, pos, 60);
  if (!minutes) {
    return std::nullopt;
  }
  std::optional<std::uint64_t> seconds = ReadField(text, pos, 60);
  if (!seconds) {
    return std::nullopt;
  }

  std::uint64_t fraction = 0;
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    std::size_t digits = CountDigits(text, pos);
    if (digits == 0 || digits > FRACTION_DIGITS) {
      return std::nullopt;
    }
    fraction = *ReadDigits(text, pos, digits);
    for (std::size_t i = digits; i < FRACTION_DIGITS; ++i) {
      fraction *= 10;
    }
  }
  if (pos != text.size()) {
    return std::nullopt;
  }

  // Days are bounded above, so this sum cannot wrap an unsigned 64-bit value.
  std::uint64_t magnitude = days * TICKS_PER_DAY + *hours * TICKS_PER_HOUR +
                            *minutes * TICKS_PER_MINUTE + *seconds * TICKS_PER_SECOND + fraction;
  if (magnitude > (negative ? MAGNITUDE_OF_MIN : MAGNITUDE_OF_MIN - 1)) {
    return std::nullopt;
  }
  std::int64_t ticks = negative ? static_cast<std::int64_t>(0 - magnitude)
                                : static_cast<std::int64_t>(magnitude);
  return TimeSpan(ticks);
}

std::string TimeSpan::ToMinutesSeconds() const {
  std::int64_t wholeSeconds = ticks_ / TICKS_PER_SECOND;
  std::uint64_t magnitude = wholeSeconds < 0 ? 0 - static_cast<std::uint64_t>(wholeSeconds)
                                             : static_cast<std::uint64_t>(wholeSeconds);
  char buffer[32];
  int length = std::snprintf(buffer, sizeof buffer, "%s%02llu:%02u", wholeSeconds < 0 ? "-" : "",
                             static_cast<unsigned long long>(magnitude / 60),
                             static_cast<unsigned>(magnitude % 60));
  return std::string(buffer, static_cast<std::size_t>(length));
}
