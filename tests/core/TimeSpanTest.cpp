#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/TimeSpan.h"

namespace {

constexpr std::int64_t SECOND = TimeSpan::TICKS_PER_SECOND;

struct TextCase {
  std::int64_t ticks;
  const char* text;
};

// Every shape of the stored text: with and without days, fraction and sign, and both ends of
// the range, which have no days field shorter than eight digits.
constexpr TextCase TEXT_CASES[] = {
    {0, "00:00:00"},
    {90 * SECOND, "00:01:30"},
    {TimeSpan::TICKS_PER_DAY + TimeSpan::TICKS_PER_HOUR, "1.01:00:00"},
    {6009 * SECOND / 10, "00:10:00.9000000"},
    {1, "00:00:00.0000001"},
    {TimeSpan::TICKS_PER_DAY - 1, "23:59:59.9999999"},
    {10 * TimeSpan::TICKS_PER_DAY, "10.00:00:00"},
    {-90 * SECOND, "-00:01:30"},
    {-(TimeSpan::TICKS_PER_DAY + 2 * TimeSpan::TICKS_PER_HOUR + 3 * TimeSpan::TICKS_PER_MINUTE +
       45 * SECOND / 10),
     "-1.02:03:04.5000000"},
    {-1, "-00:00:00.0000001"},
    {TimeSpan::MaxValue().Ticks(), "10675199.02:48:05.4775807"},
    {TimeSpan::MinValue().Ticks(), "-10675199.02:48:05.4775808"},
};

TEST(TimeSpanTest, PrintsAndReadsEveryTextForm) {
  for (const TextCase& c : TEXT_CASES) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(TimeSpan::FromTicks(c.ticks).ToString(), c.text);
    std::optional<TimeSpan> parsed = TimeSpan::Parse(c.text);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->Ticks(), c.ticks);
  }
}

TEST(TimeSpanTest, ReadsShortFractionsAndRedundantFormsByValue) {
  struct Case {
    const char* text;
    std::int64_t ticks;
  } cases[] = {
      {"00:10:00.9", 6009 * SECOND / 10},
      {"00:00:00.05", SECOND / 20},
      {"-00:00:00", 0},
      {"0.01:00:00", TimeSpan::TICKS_PER_HOUR},
      {"00:00:00.0000000", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::optional<TimeSpan> parsed = TimeSpan::Parse(c.text);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->Ticks(), c.ticks);
  }
}

TEST(TimeSpanTest, RejectsMalformedAndOutOfRangeText) {
  const std::string_view bad[] = {
      "",
      "-",
      "--00:01:30",
      "+00:01:30",
      " 00:01:30",
      "00:01:30 ",
      std::string_view("00:01:30\0", 9),
      "1:30",
      "00:01",
      "0:01:30",
      "00:1:30",
      "00:01:30:00",
      "24:00:00",
      "00:60:00",
      "00:00:60",
      "00:0a:30",
      "00:01:30.",
      "00:01:30.12345678",
      "00:01:30.-1",
      "1.",
      "1.1:00:00",
      "1.-01:00:00",
      ".01:00:00",
      "1e3",
      "10675199.02:48:05.4775808",
      "-10675199.02:48:05.4775809",
      "10675200.00:00:00",
      "123456789.00:00:00",
      "99999999999999999999.00:00:00",
  };
  for (std::string_view text : bad) {
    SCOPED_TRACE(std::string(text));
    EXPECT_FALSE(TimeSpan::Parse(text).has_value());
  }
}

TEST(TimeSpanTest, FactoriesRoundToTheNearestTickAndSaturate) {
  EXPECT_EQ(TimeSpan::FromSeconds(600.9).Ticks(), 6'009'000'000);
  EXPECT_EQ(TimeSpan::FromSeconds(600.9).ToString(), "00:10:00.9000000");
  EXPECT_EQ(TimeSpan::FromMinutes(15), TimeSpan::FromSeconds(900));
  EXPECT_EQ(TimeSpan::FromMinutes(0.5), TimeSpan::FromSeconds(30));
  EXPECT_EQ(TimeSpan::FromSeconds(-1.5).Ticks(), -15 * SECOND / 10);
  EXPECT_EQ(TimeSpan::FromSeconds(1e300), TimeSpan::MaxValue());
  EXPECT_EQ(TimeSpan::FromSeconds(-1e300), TimeSpan::MinValue());
  EXPECT_DOUBLE_EQ(TimeSpan::FromTicks(6'009'000'000).TotalSeconds(), 600.9);
  EXPECT_DOUBLE_EQ(TimeSpan::MaxValue().TotalSeconds(), 922337203685.4775807);
}

TEST(TimeSpanTest, ArithmeticSaturatesInsteadOfWrapping) {
  const TimeSpan tick = TimeSpan::FromTicks(1);
  const TimeSpan hour = TimeSpan::FromMinutes(60);
  EXPECT_EQ(TimeSpan::FromSeconds(1) + TimeSpan::FromSeconds(2), TimeSpan::FromSeconds(3));
  EXPECT_EQ(TimeSpan::FromSeconds(1) - TimeSpan::FromSeconds(3), TimeSpan::FromSeconds(-2));
  EXPECT_EQ(TimeSpan::MaxValue() + tick, TimeSpan::MaxValue());
  EXPECT_EQ(TimeSpan::MinValue() - tick, TimeSpan::MinValue());
  EXPECT_EQ(TimeSpan::MinValue() + (-tick), TimeSpan::MinValue());
  EXPECT_EQ(TimeSpan::MaxValue() - TimeSpan::MinValue(), TimeSpan::MaxValue());
  EXPECT_EQ(TimeSpan::MinValue() - TimeSpan::MaxValue(), TimeSpan::MinValue());
  EXPECT_EQ(-TimeSpan::MinValue(), TimeSpan::MaxValue());
  EXPECT_EQ(-TimeSpan::MaxValue(), TimeSpan::MinValue() + tick);
  // A deadline never set, measured from a clock that a device set backwards made negative.
  EXPECT_EQ(TimeSpan::MaxValue() - (-hour), TimeSpan::MaxValue());

  TimeSpan clock = TimeSpan::Zero();
  clock += hour;
  clock -= TimeSpan::FromSeconds(1);
  EXPECT_EQ(clock.ToString(), "00:59:59");
  EXPECT_LT(clock, hour);
  EXPECT_GT(TimeSpan::MaxValue(), clock);
  EXPECT_LT(TimeSpan::MinValue(), -clock);
}

TEST(TimeSpanTest, MinutesSecondsCutOffTheFractionSoACountdownStartsAtItsWholeMinutes) {
  struct Case {
    double seconds;
    const char* text;
  } cases[] = {
      {600.9, "10:00"}, {600.0, "10:00"}, {599.99, "09:59"}, {59.5, "00:59"},
      {0.0, "00:00"},   {3600.0, "60:00"}, {-0.5, "00:00"},  {-61.0, "-01:01"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(TimeSpan::FromSeconds(c.seconds).ToMinutesSeconds(), c.text);
  }
}

}  // namespace
