#include <gtest/gtest.h>

#include "engine/DeviceClock.h"

namespace engine {

using namespace std::chrono_literals;

TEST(DeviceClockTest, FakeClockIsInstalledForItsScopeAndMovesOnlyWhenTold) {
  DeviceClock* system = &DeviceClock::Current();
  {
    ScopedFakeClock fake(DeviceClock::TimePoint{1000s}, 9h);
    EXPECT_EQ(DeviceClock::Current().UtcNow(), DeviceClock::TimePoint{1000s});
    EXPECT_EQ(DeviceClock::Current().LocalNow(), DeviceClock::TimePoint{1000s + 9h});
    fake->Advance(90s);
    EXPECT_EQ(DeviceClock::Current().UtcNow(), DeviceClock::TimePoint{1090s});
    {
      ScopedFakeClock inner;
      EXPECT_EQ(DeviceClock::Current().UtcNow(), DeviceClock::TimePoint{});
    }
    EXPECT_EQ(DeviceClock::Current().UtcNow(), DeviceClock::TimePoint{1090s});
  }
  EXPECT_EQ(&DeviceClock::Current(), system);
}

}  // namespace engine
