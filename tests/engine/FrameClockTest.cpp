#include <gtest/gtest.h>

#include <vector>

#include "engine/Time.h"

namespace engine {

TEST(FrameClockTest, FixedStepsComeFromTheScaledAccumulator) {
  struct Case {
    const char* name;
    double scale;
    std::vector<double> frames;
    std::vector<int> steps;
  };
  const Case cases[] = {
      {"one step per 0.02 s frame", 1, {0.02, 0.02, 0.02}, {1, 1, 1}},
      {"uneven frames carry the remainder", 1, {0.015, 0.015, 0.015, 0.035}, {0, 1, 1, 2}},
      {"none at time scale 0", 0, {0.02, 0.5}, {0, 0}},
      {"twice as many at scale 2", 2, {0.02, 0.03}, {2, 3}},
      {"a stall counts as a third of a second", 1, {5.0}, {16}},
      {"the cap drops the rest", 4, {0.3333333333}, {32}},
  };
  for (const Case& c : cases) {
    FrameClock clock;
    clock.timeScale = c.scale;
    std::vector<int> steps;
    for (double f : c.frames) steps.push_back(clock.BeginFrame(f));
    EXPECT_EQ(steps, c.steps) << c.name;
  }
}

TEST(FrameClockTest, RealTimeRunsAtScaleZeroAndGameTimeDoesNot) {
  FrameClock clock;
  clock.timeScale = 0;
  clock.BeginFrame(0.5);
  clock.BeginFrame(0.25);
  EXPECT_DOUBLE_EQ(clock.unscaledTime, 0.75);
  EXPECT_DOUBLE_EQ(clock.time, 0.0);
  EXPECT_EQ(clock.frameCount, 2);
}

}  // namespace engine
