#include "engine/platform/FramePacer.h"

#include <algorithm>

namespace engine {

double FramePacer::WaitAfterFrame(double now, int fps) {
  if (fps <= 0) {
    due_.reset();
    return 0;
  }
  const double period = 1.0 / fps;
  if (!due_ || now > *due_ + period) due_ = now;
  double wait = std::max(0.0, *due_ - now);
  *due_ += period;
  return wait;
}

}  // namespace engine
