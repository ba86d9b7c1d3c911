#include "core/BonusTime.h"

#include <gtest/gtest.h>

#include <chrono>

#include "core/SettingsStore.h"
#include "core/TimeManager.h"
#include "engine/DeviceClock.h"

namespace {

using namespace std::chrono;
using TYPE = TimeManager::TYPE;

class BonusTimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SettingsStore::OpenInMemory();
    TimeManager::Rebase();
  }
  void TearDown() override { SettingsStore::Close(); }

  // Moves the device clock on and lets the game clock follow, as the fixed steps do.
  void Pass(nanoseconds time) {
    clock->Advance(time);
    TimeManager::Rebase();
  }

  engine::ScopedFakeClock clock{sys_days{2024y / May / 1} + 12h, 9h};
};

TEST_F(BonusTimeTest, ABonusNeverStartedIsOverOnceTheClockHasMoved) {
  Pass(1s);
  EXPECT_TRUE(TimeManager::IsOverTime(TYPE::END_BONUS));
  EXPECT_FALSE(BonusTime::IsActive());
  EXPECT_EQ(BonusTime::BonusValue(), 1);
}

TEST_F(BonusTimeTest, TheCountdownStartsAtTenMinutesAndEndsAfter600Point9Seconds) {
  Pass(1h);
  BonusTime::SetBonus();
  EXPECT_EQ(TimeManager::Get(TYPE::END_BONUS), TimeSpan::FromSeconds(3600 + 600.9));
  const struct {
    milliseconds since;
    const char* shown;
    bool active;
  } cases[] = {
      {0ms, "10:00", true},
      {900ms, "10:00", true},
      {1000ms, "09:59", true},
      {61s, "08:59", true},
      {600800ms, "00:00", true},
      {600900ms, "00:00", false},
      {602s, "-00:01", false},
  };
  milliseconds passed{0};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.since.count());
    Pass(c.since - passed);
    passed = c.since;
    EXPECT_EQ(BonusTime::TimeLeft().ToMinutesSeconds(), c.shown);
    EXPECT_EQ(BonusTime::IsActive(), c.active);
    EXPECT_EQ(BonusTime::BonusValue(), c.active ? 3 : 1);
  }
}

TEST_F(BonusTimeTest, SettingTheDeviceClockBackDoesNotLengthenTheBonus) {
  BonusTime::SetBonus();
  Pass(5min);
  EXPECT_EQ(BonusTime::TimeLeft().ToMinutesSeconds(), "05:00");
  Pass(-1h);
  EXPECT_EQ(BonusTime::TimeLeft().ToMinutesSeconds(), "05:00");
  EXPECT_TRUE(BonusTime::IsActive());
}

}  // namespace
