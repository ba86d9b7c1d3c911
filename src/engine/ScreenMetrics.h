#pragma once

#include <optional>

namespace engine {

// Measurements of the screen the game is shown on, for layout and input.
class ScreenMetrics {
 public:
  // The dots per inch of the display the game runs on, or 0 when it is unknown: without video
  // (a headless run) or when the video driver cannot tell.
  static double Dpi();
  // Replaces the measured dpi (tests, and a window that must act as another screen); none puts
  // the measurement back.
  static void OverrideDpi(std::optional<double> dpi);
};

}  // namespace engine
