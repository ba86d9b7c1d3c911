#pragma once

#include <cstdint>
#include <optional>

#include "core/TimeSpan.h"
#include "engine/DeviceClock.h"

// What time zone a DateTime's calendar reading belongs to.
enum class DateTimeKind : std::uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

// A calendar date and time between 0001-01-01 00:00:00 and 9999-12-31 23:59:59.9999999, in
// ticks of 100 ns since the start of that range, with the zone it is read in. A local
// DateTime holds the wall-clock reading of the device's zone; the zone itself comes from
// engine::DeviceClock whenever one is converted to the other, so tests can fix it.
//
// The game stores two of these as a 64-bit code (ToBinary): the tick count in bits 0 to 61
// and the kind in bits 62 and 63 (01 UTC, 10 local, 00 unspecified). A local time is coded
// by its UTC instant and read back in whatever zone the device has then.
class DateTime {
 public:
  static constexpr std::int64_t MAX_TICKS = 3'155'378'975'999'999'999;

  // 0001-01-01 00:00:00, unspecified: what a date-time that was never stored reads as.
  constexpr DateTime() = default;
  // Ticks beyond the calendar's range are a caller's mistake and are clamped in release builds.
  DateTime(std::int64_t ticks, DateTimeKind kind);

  static DateTime FromUtc(engine::DeviceClock::TimePoint utc);
  // From a time point whose calendar fields read as local time, like DeviceClock::LocalNow().
  static DateTime FromLocal(engine::DeviceClock::TimePoint local);
  static DateTime UtcNow();
  static DateTime Now();

  constexpr std::int64_t Ticks() const { return ticks_; }
  constexpr DateTimeKind Kind() const { return kind_; }

  // An unspecified time says nothing of its zone; each conversion takes it to be in the zone
  // it converts from (local for ToUniversalTime, UTC for ToLocalTime). Results beyond the
  // calendar's range are clamped to its ends.
  DateTime ToUniversalTime() const;
  DateTime ToLocalTime() const;
  // Midnight at the start of the same day, of the same kind.
  DateTime Date() const;
  // The calendar day this time falls on in the device's zone, as a local midnight.
  DateTime LocalDate() const { return ToLocalTime().Date(); }

  // The same calendar reading as a time point; none for readings the device clock's time
  // points cannot hold (roughly before 1678 or after 2262).
  std::optional<engine::DeviceClock::TimePoint> ToTimePoint() const;

  std::int64_t ToBinary() const;
  // None when the kind bits are 11 or the tick count lies beyond the calendar's range.
  static std::optional<DateTime> FromBinary(std::int64_t code);

  // Equal when both the reading and the kind are.
  friend constexpr bool operator==(const DateTime&, const DateTime&) = default;

 private:
  DateTimeKind kind_ = DateTimeKind::Unspecified;
  std::int64_t ticks_ = 0;
};

// The time from b to a. Readings of the same kind are subtracted as they stand; readings of
// different kinds are compared as UTC instants.
TimeSpan operator-(const DateTime& a, const DateTime& b);
