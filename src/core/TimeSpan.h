#pragma once

#include <compare>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

// A signed length of time counted in ticks of 100 ns. The game clock and every named timer
// are kept as these, and they are stored as text, so the text form below is a save format:
// an optional "-", the whole days and "." when there are any, two-digit hours, minutes and
// seconds separated by ":", and "." with seven digits of ticks when there is a fraction of a
// second ("-1.02:03:04.5000000").
//
// Sums and differences saturate at MaxValue and MinValue instead of wrapping: a deadline that
// was never set is MaxValue, and measuring the time left until it must stay "far away" rather
// than turn into a large negative number.
class TimeSpan {
 public:
  static constexpr std::int64_t TICKS_PER_SECOND = 10'000'000;
  static constexpr std::int64_t TICKS_PER_MINUTE = 60 * TICKS_PER_SECOND;
  static constexpr std::int64_t TICKS_PER_HOUR = 60 * TICKS_PER_MINUTE;
  static constexpr std::int64_t TICKS_PER_DAY = 24 * TICKS_PER_HOUR;

  constexpr TimeSpan() = default;

  static constexpr TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan(ticks); }
  // Rounds to the nearest tick; values beyond the range saturate, and NaN is a caller's
  // mistake that reads as zero in release builds.
  static TimeSpan FromSeconds(double seconds);
  static TimeSpan FromMinutes(double minutes);

  static constexpr TimeSpan Zero() { return TimeSpan(0); }
  static constexpr TimeSpan MaxValue() { return TimeSpan(std::numeric_limits<std::int64_t>::max()); }
  static constexpr TimeSpan MinValue() { return TimeSpan(std::numeric_limits<std::int64_t>::min()); }

  constexpr std::int64_t Ticks() const { return ticks_; }
  double TotalSeconds() const { return static_cast<double>(ticks_) / TICKS_PER_SECOND; }

  TimeSpan operator-() const;
  TimeSpan& operator+=(TimeSpan other);
  TimeSpan& operator-=(TimeSpan other);
  friend TimeSpan operator+(TimeSpan a, TimeSpan b) { return a += b; }
  friend TimeSpan operator-(TimeSpan a, TimeSpan b) { return a -= b; }

  friend constexpr auto operator<=>(TimeSpan, TimeSpan) = default;

  // The stored text form described above.
  std::string ToString() const;
  // Reads the stored text form; none when the text is not exactly such a form or its value
  // lies outside the range. A fraction may have one to seven digits and counts as a decimal
  // fraction of a second, so ".9" is 0.9 seconds.
  static std::optional<TimeSpan> Parse(std::string_view text);

  // Whole minutes and seconds as "mm:ss", at least two digits each, for countdowns on
  // screen. The fraction is cut off, so a countdown started at 600.9 seconds shows "10:00"
  // until a whole second has passed; a negative span carries a leading "-".
  std::string ToMinutesSeconds() const;

 private:
  explicit constexpr TimeSpan(std::int64_t ticks) : ticks_(ticks) {}

  std::int64_t ticks_ = 0;
};
