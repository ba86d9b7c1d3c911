#pragma once

#include "engine/Math.h"

namespace engine {

// The game's screen: the part of the window the game draws into, in pixels. Screen points
// have their origin at the lower-left corner and y growing upwards, like the UI layout. The
// display sets the size whenever the window changes; headless runs keep the portrait
// reference size of 1080×1920, and tests may set any size.
class Screen {
 public:
  static constexpr int REFERENCE_WIDTH = 1080;
  static constexpr int REFERENCE_HEIGHT = 1920;

  static int width();
  static int height();
  static Vec2 size() { return {static_cast<float>(width()), static_cast<float>(height())}; }
  // Dots per inch of the display; 0 when the platform does not say (ScreenMetrics measures it).
  static float dpi();
  // The area clear of notches and system bars. A desktop window has none, so it is the
  // whole screen.
  static Rect safeArea();

  static void SetSize(int width, int height);
};

}  // namespace engine
