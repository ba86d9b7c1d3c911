#include <gtest/gtest.h>

#include <chrono>

#include "core/DateTime.h"

namespace {

using namespace std::chrono;
using engine::DeviceClock;
using engine::ScopedFakeClock;

constexpr std::int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;
constexpr std::int64_t HOUR = TimeSpan::TICKS_PER_HOUR;
constexpr std::int64_t DAY = TimeSpan::TICKS_PER_DAY;

// 2024-05-01 16:30 UTC, which is already 2024-05-02 in a zone nine hours ahead.
const DeviceClock::TimePoint MAY_FIRST_AFTERNOON = sys_days{2024y / May / 1} + 16h + 30min;

std::int64_t TicksOf(DeviceClock::TimePoint point) {
  return duration_cast<duration<std::int64_t, std::ratio<1, 10'000'000>>>(point.time_since_epoch())
             .count() +
         UNIX_EPOCH_TICKS;
}

TEST(DateTimeTest, NowReadsTheDeviceClockInEitherZone) {
  ScopedFakeClock clock(MAY_FIRST_AFTERNOON, 9h);
  DateTime utc = DateTime::UtcNow();
  DateTime local = DateTime::Now();
  EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
  EXPECT_EQ(utc.Ticks(), TicksOf(MAY_FIRST_AFTERNOON));
  EXPECT_EQ(local.Kind(), DateTimeKind::Local);
  EXPECT_EQ(local.Ticks(), utc.Ticks() + 9 * HOUR);
  EXPECT_EQ(local.ToUniversalTime(), utc);
  EXPECT_EQ(utc.ToLocalTime(), local);
  // The same instant seen from two zones is no time apart.
  EXPECT_EQ(local - utc, TimeSpan::Zero());
  EXPECT_EQ(local - DateTime::FromLocal(MAY_FIRST_AFTERNOON), TimeSpan::FromMinutes(9 * 60));
}

TEST(DateTimeTest, UnspecifiedTimesAreTakenToBeInTheZoneTheyConvertFrom) {
  ScopedFakeClock clock(MAY_FIRST_AFTERNOON, 9h);
  DateTime unspecified(TicksOf(MAY_FIRST_AFTERNOON), DateTimeKind::Unspecified);
  EXPECT_EQ(unspecified.ToLocalTime().Ticks(), unspecified.Ticks() + 9 * HOUR);
  EXPECT_EQ(unspecified.ToUniversalTime().Ticks(), unspecified.Ticks() - 9 * HOUR);
}

TEST(DateTimeTest, LocalDateFollowsTheDeviceZone) {
  ScopedFakeClock clock(MAY_FIRST_AFTERNOON, 9h);
  DateTime today = DateTime::Now().LocalDate();
  EXPECT_EQ(today, DateTime::FromLocal(sys_days{2024y / May / 2}));
  EXPECT_EQ(DateTime::UtcNow().LocalDate(), today);
  EXPECT_EQ(DateTime::UtcNow().Date(), DateTime::FromUtc(sys_days{2024y / May / 1}));

  clock->SetOffset(-5h);
  EXPECT_EQ(DateTime::Now().LocalDate(), DateTime::FromLocal(sys_days{2024y / May / 1}));
  // Midnight passing in the device's zone is one whole day between the two dates.
  clock->SetUtc(sys_days{2024y / May / 2} + 4h + 59min);
  DateTime beforeMidnight = DateTime::Now();
  clock->Advance(2min);
  EXPECT_EQ(DateTime::Now().LocalDate() - beforeMidnight.LocalDate(), TimeSpan::FromMinutes(24 * 60));
}

TEST(DateTimeTest, ConversionsNearTheEndsOfTheCalendarStayInsideIt) {
  ScopedFakeClock clock(MAY_FIRST_AFTERNOON, -5h);
  // A date-time that was never stored reads as the first day of the calendar; seen from a
  // zone behind UTC it would fall before it.
  DateTime never;
  EXPECT_EQ(never.LocalDate(), DateTime(0, DateTimeKind::Local));
  EXPECT_EQ(DateTime::Now().LocalDate() - never.LocalDate(),
            TimeSpan::FromTicks(TicksOf(sys_days{2024y / May / 1})));

  clock->SetOffset(9h);
  EXPECT_EQ(DateTime(DateTime::MAX_TICKS, DateTimeKind::Utc).ToLocalTime().Ticks(), DateTime::MAX_TICKS);
  EXPECT_EQ(DateTime(0, DateTimeKind::Local).ToUniversalTime().Ticks(), 0);
}

TEST(DateTimeTest, TimePointsConvertBothWaysWithinTheirRange) {
  const DeviceClock::TimePoint points[] = {
      MAY_FIRST_AFTERNOON + 1234500ns,
      DeviceClock::TimePoint{},
      sys_days{1969y / December / 31} + 23h + 59min + 59s + 999999900ns,
  };
  for (DeviceClock::TimePoint point : points) {
    DateTime utc = DateTime::FromUtc(point);
    ASSERT_TRUE(utc.ToTimePoint().has_value());
    EXPECT_EQ(*utc.ToTimePoint(), point);
  }
  EXPECT_EQ(DateTime::FromUtc(DeviceClock::TimePoint{}).Ticks(), UNIX_EPOCH_TICKS);
  // Before 1970 a time point's sub-tick remainder still rounds down to the earlier tick.
  EXPECT_EQ(DateTime::FromUtc(DeviceClock::TimePoint{-150ns}).Ticks(), UNIX_EPOCH_TICKS - 2);
  EXPECT_FALSE(DateTime().ToTimePoint().has_value());
  EXPECT_FALSE(DateTime(DateTime::MAX_TICKS, DateTimeKind::Utc).ToTimePoint().has_value());
}

}  // namespace
