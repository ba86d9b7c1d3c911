#include "engine/DeviceClock.h"

#include <ctime>

namespace engine {
namespace {

std::shared_ptr<DeviceClock>& Slot() {
  static std::shared_ptr<DeviceClock> clock = std::make_shared<SystemClock>();
  return clock;
}

}  // namespace

DeviceClock& DeviceClock::Current() { return *Slot(); }

void DeviceClock::Install(std::shared_ptr<DeviceClock> clock) {
  Slot() = clock ? std::move(clock) : std::make_shared<SystemClock>();
}

std::shared_ptr<DeviceClock> DeviceClock::Installed() { return Slot(); }

DeviceClock::TimePoint SystemClock::UtcNow() const { return std::chrono::system_clock::now(); }

DeviceClock::Offset SystemClock::OffsetAt(TimePoint utc) const {
  std::time_t t = std::chrono::system_clock::to_time_t(utc);
  std::tm local{};
  localtime_r(&t, &local);
  return Offset{local.tm_gmtoff};
}

ScopedFakeClock::ScopedFakeClock(DeviceClock::TimePoint utc, DeviceClock::Offset offset)
    : clock_(std::make_shared<FakeClock>(utc, offset)), previous_(DeviceClock::Installed()) {
  DeviceClock::Install(clock_);
}

ScopedFakeClock::~ScopedFakeClock() { DeviceClock::Install(previous_); }

}  // namespace engine
