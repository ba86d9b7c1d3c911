#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "core/TimeExtensions.h"

namespace {

using namespace std::chrono;
using engine::DeviceClock;
using engine::ScopedFakeClock;

constexpr std::int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;
constexpr std::int64_t HOUR = TimeSpan::TICKS_PER_HOUR;

const DeviceClock::TimePoint MAY_FIRST_AFTERNOON = sys_days{2024y / May / 1} + 16h + 30min;

TEST(TimeExtensionsTest, CodesOfKnownDateTimes) {
  ScopedFakeClock clock(DeviceClock::TimePoint{}, 9h);
  struct Case {
    DateTime dateTime;
    const char* code;
  } cases[] = {
      {DateTime(), "0"},
      {DateTime(DateTime::MAX_TICKS, DateTimeKind::Unspecified), "3155378975999999999"},
      // 1970-01-01 00:00 UTC: the epoch's ticks with the kind bits 01.
      {DateTime(UNIX_EPOCH_TICKS, DateTimeKind::Utc), "5233041986427387904"},
      // 09:00 that morning in a zone nine hours ahead is coded as the same UTC instant with the
      // kind bits 10, which makes the code negative.
      {DateTime(UNIX_EPOCH_TICKS + 9 * HOUR, DateTimeKind::Local), "-8602016068854775808"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(TimeExtensions::ToBinaryString(c.dateTime), c.code);
    std::optional<DateTime> read = TimeExtensions::Convert2DateTime(c.code);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, c.dateTime);
  }
}

TEST(TimeExtensionsTest, EveryKindSurvivesTheRoundTrip) {
  ScopedFakeClock clock(MAY_FIRST_AFTERNOON + 1234567ns, 9h);
  const DateTime dateTimes[] = {
      DateTime::UtcNow(),
      DateTime::Now(),
      DateTime(DateTime::Now().Ticks(), DateTimeKind::Unspecified),
  };
  for (const DateTime& dateTime : dateTimes) {
    SCOPED_TRACE(static_cast<int>(dateTime.Kind()));
    std::optional<DateTime> read = TimeExtensions::Convert2DateTime(TimeExtensions::ToBinaryString(dateTime));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, dateTime);
  }
}

TEST(TimeExtensionsTest, ALocalTimeIsReadBackInTheZoneTheDeviceHasThen) {
  ScopedFakeClock clock(MAY_FIRST_AFTERNOON, 9h);
  DateTime tokyo = DateTime::Now();
  DateTime instant = tokyo.ToUniversalTime();
  std::string code = TimeExtensions::ToBinaryString(tokyo);

  clock->SetOffset(-5h);
  std::optional<DateTime> read = TimeExtensions::Convert2DateTime(code);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->Kind(), DateTimeKind::Local);
  EXPECT_EQ(read->Ticks(), tokyo.Ticks() - 14 * HOUR);
  EXPECT_EQ(read->ToUniversalTime(), instant);
}

TEST(TimeExtensionsTest, RejectsTextThatIsNotAValidCode) {
  const std::string badTexts[] = {
      "",
      "-",
      " 0",
      "0 ",
      "+1",
      "12a",
      "0x10",
      "1.5",
      "1e3",
      "9223372036854775808",
      "-9223372036854775809",
      // Ticks one past 9999-12-31 23:59:59.9999999, unspecified and UTC.
      "3155378976000000000",
      std::to_string((std::int64_t{1} << 62) + DateTime::MAX_TICKS + 1),
      // The largest value the tick bits hold, far beyond the calendar.
      std::to_string((std::int64_t{1} << 62) - 1),
      // The kind bits 11, which name no kind: with no ticks, and with every bit set.
      std::to_string(std::numeric_limits<std::int64_t>::min() + (std::int64_t{1} << 62)),
      "-1",
  };
  for (const std::string& text : badTexts) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(TimeExtensions::Convert2DateTime(text).has_value());
  }
}

}  // namespace
