#pragma once

#include <optional>

namespace engine {

// Keeps a frame loop at a target rate. After each frame it says how long to sleep so that
// frames start 1/fps seconds apart: the schedule is kept in absolute time, so sleeps that the
// system rounds down to whole milliseconds never add up to a faster game. A frame that ends
// more than a whole frame late starts a new schedule from there instead of rushing the next
// frames to catch up.
class FramePacer {
 public:
  // Seconds to sleep before the next frame, given the steady clock's time in seconds now that
  // a frame is done; always 0 for a rate of 0 or less (no cap). The first frame, and the first
  // after a stall, starts the schedule: the next one follows without a sleep.
  double WaitAfterFrame(double now, int fps);

 private:
  // When the next frame is due to start.
  std::optional<double> due_;
};

}  // namespace engine
