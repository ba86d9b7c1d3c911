#pragma once

#include <chrono>
#include <memory>

namespace engine {

// The device's wall clock. No game code reads the system clock directly: everything asks
// the installed clock, so that tests can install a FakeClock and move time at will.
class DeviceClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  using Offset = std::chrono::seconds;

  virtual ~DeviceClock() = default;

  // The current time in UTC.
  virtual TimePoint UtcNow() const = 0;
  // The local time zone's offset from UTC at the given instant (daylight saving included).
  virtual Offset OffsetAt(TimePoint utc) const = 0;

  Offset LocalOffset() const { return OffsetAt(UtcNow()); }
  // The local wall-clock time, expressed as a time point whose calendar fields read as local.
  TimePoint LocalNow() const {
    TimePoint now = UtcNow();
    return now + OffsetAt(now);
  }

  // The clock in use: the system clock unless a test has installed another.
  static DeviceClock& Current();
  // Installs a clock for the whole process; nullptr restores the system clock.
  static void Install(std::shared_ptr<DeviceClock> clock);
  // The installed clock as a shared pointer, so that a caller can put it back later.
  static std::shared_ptr<DeviceClock> Installed();
};

// The real clock of the machine, with the local zone of the C library.
class SystemClock final : public DeviceClock {
 public:
  TimePoint UtcNow() const override;
  Offset OffsetAt(TimePoint utc) const override;
};

// A clock that only moves when told to, with a fixed local offset.
class FakeClock final : public DeviceClock {
 public:
  explicit FakeClock(TimePoint utc = TimePoint{}, Offset offset = Offset{0})
      : now_(utc), offset_(offset) {}

  TimePoint UtcNow() const override { return now_; }
  Offset OffsetAt(TimePoint) const override { return offset_; }

  void SetUtc(TimePoint utc) { now_ = utc; }
  void SetOffset(Offset offset) { offset_ = offset; }
  template <class Rep, class Period>
  void Advance(std::chrono::duration<Rep, Period> by) {
    now_ += std::chrono::duration_cast<TimePoint::duration>(by);
  }

 private:
  TimePoint now_;
  Offset offset_;
};

// Installs a FakeClock for the life of a test scope and restores the previous clock after.
class ScopedFakeClock {
 public:
  explicit ScopedFakeClock(DeviceClock::TimePoint utc = DeviceClock::TimePoint{},
                           DeviceClock::Offset offset = DeviceClock::Offset{0});
  ~ScopedFakeClock();
  ScopedFakeClock(const ScopedFakeClock&) = delete;
  ScopedFakeClock& operator=(const ScopedFakeClock&) = delete;

  FakeClock& operator*() { return *clock_; }
  FakeClock* operator->() { return clock_.get(); }

 private:
  std::shared_ptr<FakeClock> clock_;
  std::shared_ptr<DeviceClock> previous_;
};

}  // namespace engine
