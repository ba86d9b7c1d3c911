#include "core/DateTime.h"

#include <algorithm>
#include <cassert>
#include <chrono>

namespace {

using TimePoint = engine::DeviceClock::TimePoint;
using TickDuration = std::chrono::duration<std::int64_t, std::ratio<1, TimeSpan::TICKS_PER_SECOND>>;

// 1970-01-01, where the device clock's time points count from.
constexpr std::int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;
constexpr int KIND_SHIFT = 62;
constexpr std::uint64_t TICKS_MASK = (std::uint64_t{1} << KIND_SHIFT) - 1;

// The ticks a time point can hold, so that converting them back cannot overflow.
constexpr std::int64_t MIN_TIME_POINT_TICKS =
    std::chrono::ceil<TickDuration>(TimePoint::duration::min()).count() + UNIX_EPOCH_TICKS;
constexpr std::int64_t MAX_TIME_POINT_TICKS =
    std::chrono::floor<TickDuration>(TimePoint::duration::max()).count() + UNIX_EPOCH_TICKS;

std::int64_t ClampToCalendar(std::int64_t ticks) { return std::clamp<std::int64_t>(ticks, 0, DateTime::MAX_TICKS); }

std::int64_t TicksOf(TimePoint point) {
  return std::chrono::floor<TickDuration>(point.time_since_epoch()).count() + UNIX_EPOCH_TICKS;
}

// The zone's offset at a UTC instant. Instants beyond what a time point holds ask about the
// nearest one it does, which is the best the device can say about them.
std::int64_t OffsetTicksAt(std::int64_t utcTicks) {
  std::int64_t ticks = std::clamp(utcTicks, MIN_TIME_POINT_TICKS, MAX_TIME_POINT_TICKS);
  TimePoint utc{std::chrono::duration_cast<TimePoint::duration>(TickDuration(ticks - UNIX_EPOCH_TICKS))};
  return engine::DeviceClock::Current().OffsetAt(utc).count() * TimeSpan::TICKS_PER_SECOND;
}

}  // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : kind_(kind), ticks_(ClampToCalendar(ticks)) {
  assert(ticks >= 0 && ticks <= MAX_TICKS && "date-time outside 0001-01-01 to 9999-12-31");
}

DateTime DateTime::FromUtc(TimePoint utc) { return DateTime(TicksOf(utc), DateTimeKind::Utc); }

DateTime DateTime::FromLocal(TimePoint local) { return DateTime(TicksOf(local), DateTimeKind::Local); }

DateTime DateTime::UtcNow() { return FromUtc(engine::DeviceClock::Current().UtcNow()); }

DateTime DateTime::Now() { return FromLocal(engine::DeviceClock::Current().LocalNow()); }

DateTime DateTime::ToUniversalTime() const {
  if (kind_ == DateTimeKind::Utc) {
    return *this;
  }
  // The zone gives offsets for UTC instants, and the instant is what is being looked for.
  // The offset at the local reading taken as UTC gives a first guess, and the offset at that
  // guess is right for every reading but those inside a daylight-saving change, which are
  // ambiguous or do not exist.
  std::int64_t guess = ticks_ - OffsetTicksAt(ticks_);
  return DateTime(ClampToCalendar(ticks_ - OffsetTicksAt(guess)), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
  if (kind_ == DateTimeKind::Local) {
    return *this;
  }
  return DateTime(ClampToCalendar(ticks_ + OffsetTicksAt(ticks_)), DateTimeKind::Local);
}

DateTime DateTime::Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TICKS_PER_DAY, kind_); }

std::optional<TimePoint> DateTime::ToTimePoint() const {
  if (ticks_ < MIN_TIME_POINT_TICKS || ticks_ > MAX_TIME_POINT_TICKS) {
    return std::nullopt;
  }
  return TimePoint{std::chrono::duration_cast<TimePoint::duration>(TickDuration(ticks_ - UNIX_EPOCH_TICKS))};
}

std::int64_t DateTime::ToBinary() const {
  std::uint64_t ticks = static_cast<std::uint64_t>(
      kind_ == DateTimeKind::Local ? ToUniversalTime().Ticks() : ticks_);
  std::uint64_t kind = static_cast<std::uint64_t>(kind_);
  return static_cast<std::int64_t>(kind << KIND_SHIFT | ticks);
}

std::optional<DateTime> DateTime::FromBinary(std::int64_t code) {
  std::uint64_t bits = static_cast<std::uint64_t>(code);
  std::uint64_t kind = bits >> KIND_SHIFT;
  std::int64_t ticks = static_cast<std::int64_t>(bits & TICKS_MASK);
  if (ticks > MAX_TICKS) {
    return std::nullopt;
  }
  switch (kind) {
    case static_cast<std::uint64_t>(DateTimeKind::Unspecified):
      return DateTime(ticks, DateTimeKind::Unspecified);
    case static_cast<std::uint64_t>(DateTimeKind::Utc):
      return DateTime(ticks, DateTimeKind::Utc);
    case static_cast<std::uint64_t>(DateTimeKind::Local):
      return DateTime(ticks, DateTimeKind::Utc).ToLocalTime();
    default:
      return std::nullopt;
  }
}

TimeSpan operator-(const DateTime& a, const DateTime& b) {
  if (a.Kind() == b.Kind()) {
    return TimeSpan::FromTicks(a.Ticks() - b.Ticks());
  }
  return TimeSpan::FromTicks(a.ToUniversalTime().Ticks() - b.ToUniversalTime().Ticks());
}
