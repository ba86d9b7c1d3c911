#pragma once

#include <optional>

#include "engine/Math.h"
#include "engine/platform/Picture.h"

namespace engine {

// Reads back what the display shows. Call it once the frame is drawn and before it is
// presented: from a routine waiting for the end of the frame, or after a headless step.
class ScreenCapture {
 public:
  // The whole screen, or a rectangle of it in screen points (y up); an empty picture when
  // there is no display or the read fails (the log says why).
  static Picture Capture(std::optional<Rect> area = std::nullopt);
};

}  // namespace engine
