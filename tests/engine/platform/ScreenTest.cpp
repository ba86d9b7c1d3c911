#include "engine/platform/Screen.h"

#include <gtest/gtest.h>

#include "engine/ScreenMetrics.h"

namespace engine {
namespace {

// A desktop window has no notch or system bar, so the layout's safe area must follow the
// window through every resize.
TEST(ScreenTest, TheSafeAreaFollowsTheSizeAndTheDpiTheMeasurement) {
  for (auto [width, height] : {std::pair{540, 960}, std::pair{1080, 2400}}) {
    Screen::SetSize(width, height);
    EXPECT_EQ(Screen::size(), (Vec2{float(width), float(height)}));
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, float(width), float(height)}));
  }
  Screen::SetSize(Screen::REFERENCE_WIDTH, Screen::REFERENCE_HEIGHT);
  ScreenMetrics::OverrideDpi(160);
  EXPECT_FLOAT_EQ(Screen::dpi(), 160);
  ScreenMetrics::OverrideDpi(std::nullopt);
}

}  // namespace
}  // namespace engine
