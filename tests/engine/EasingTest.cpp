#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Easing.h"

namespace engine {
namespace {

using Ease = EasingFunction::Ease;

constexpr float TOLERANCE = 1e-5f;

struct KnownValues {
  Ease ease;
  int number;
  float atQuarter;
  float atHalf;
};

// Values of each curve from 0 to 1, worked out from the published equations. The quarter
// column tells the halves of the in-out curves apart, which all pass through 0.5 at the middle.
constexpr KnownValues KNOWN[] = {
    {Ease::EaseInQuad, 0, 0.0625f, 0.25f},
    {Ease::EaseOutQuad, 1, 0.4375f, 0.75f},
    {Ease::EaseInOutQuad, 2, 0.125f, 0.5f},
    {Ease::EaseInCubic, 3, 0.015625f, 0.125f},
    {Ease::EaseOutCubic, 4, 0.578125f, 0.875f},
    {Ease::EaseInOutCubic, 5, 0.0625f, 0.5f},
    {Ease::EaseInQuart, 6, 0.00390625f, 0.0625f},
    {Ease::EaseOutQuart, 7, 0.68359375f, 0.9375f},
    {Ease::EaseInOutQuart, 8, 0.03125f, 0.5f},
    {Ease::EaseInQuint, 9, 0.0009765625f, 0.03125f},
    {Ease::EaseOutQuint, 10, 0.7626953125f, 0.96875f},
    {Ease::EaseInOutQuint, 11, 0.015625f, 0.5f},
    {Ease::EaseInSine, 12, 0.07612047f, 0.2928932f},
    {Ease::EaseOutSine, 13, 0.3826834f, 0.7071068f},
    {Ease::EaseInOutSine, 14, 0.1464466f, 0.5f},
    {Ease::EaseInExpo, 15, 0.005524272f, 0.03125f},
    {Ease::EaseOutExpo, 16, 0.8232233f, 0.96875f},
    {Ease::EaseInOutExpo, 17, 0.015625f, 0.5f},
    {Ease::EaseInCirc, 18, 0.03175416f, 0.1339746f},
    {Ease::EaseOutCirc, 19, 0.6614378f, 0.8660254f},
    {Ease::EaseInOutCirc, 20, 0.0669873f, 0.5f},
    {Ease::Linear, 21, 0.25f, 0.5f},
    {Ease::Spring, 22, 0.6633367f, 1.051016f},
    {Ease::EaseInBounce, 23, 0.02734375f, 0.234375f},
    {Ease::EaseOutBounce, 24, 0.4726562f, 0.765625f},
    {Ease::EaseInOutBounce, 25, 0.1171875f, 0.5f},
    {Ease::EaseInBack, 26, -0.06413656f, -0.0876975f},
    {Ease::EaseOutBack, 27, 0.8174097f, 1.087697f},
    {Ease::EaseInOutBack, 28, -0.09968184f, 0.5f},
    {Ease::EaseInElastic, 29, -0.005524272f, -0.015625f},
    {Ease::EaseOutElastic, 30, 0.9116117f, 1.015625f},
    {Ease::EaseInOutElastic, 31, 0.01196944f, 0.5f},
};
static_assert(std::size(KNOWN) == EasingFunction::EASE_COUNT);

TEST(EasingTest, EveryCurveMatchesItsKnownValuesAndKeepsItsNumber) {
  for (const KnownValues& known : KNOWN) {
    SCOPED_TRACE(known.number);
    EXPECT_EQ(static_cast<int>(known.ease), known.number);
    EXPECT_NEAR(EasingFunction::Evaluate(known.ease, 0.0f, 1.0f, 0.0f), 0.0f, TOLERANCE);
    EXPECT_NEAR(EasingFunction::Evaluate(known.ease, 0.0f, 1.0f, 0.25f), known.atQuarter, TOLERANCE);
    EXPECT_NEAR(EasingFunction::Evaluate(known.ease, 0.0f, 1.0f, 0.5f), known.atHalf, TOLERANCE);
    EXPECT_NEAR(EasingFunction::Evaluate(known.ease, 0.0f, 1.0f, 1.0f), 1.0f, TOLERANCE);
  }
}

TEST(EasingTest, CurvesScaleOntoAnyRangeInEitherDirection) {
  const float ranges[][2] = {{-3.0f, 5.0f}, {5.0f, -3.0f}, {120.0f, 120.0f}};
  for (const KnownValues& known : KNOWN) {
    SCOPED_TRACE(known.number);
    EasingFunction::Function curve = EasingFunction::GetEasingFunction(known.ease);
    for (const auto& [start, end] : ranges) {
      EXPECT_NEAR(curve(start, end, 0.0f), start, 1e-4f);
      EXPECT_NEAR(curve(start, end, 0.5f), start + (end - start) * known.atHalf, 1e-4f);
      EXPECT_NEAR(curve(start, end, 1.0f), end, 1e-4f);
    }
  }
}

// A tween's last frame usually lands past its end, and a zero-length tween divides by zero.
TEST(EasingTest, FractionsOutsideTheTweenReadAsItsEnds) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float infinity = std::numeric_limits<float>::infinity();
  for (const KnownValues& known : KNOWN) {
    SCOPED_TRACE(known.number);
    for (float past : {1.01f, 5.0f, infinity}) {
      EXPECT_FLOAT_EQ(EasingFunction::Evaluate(known.ease, 2.0f, 6.0f, past),
                      EasingFunction::Evaluate(known.ease, 2.0f, 6.0f, 1.0f));
    }
    EXPECT_FLOAT_EQ(EasingFunction::Evaluate(known.ease, 2.0f, 6.0f, -0.5f), 2.0f);
    EXPECT_FLOAT_EQ(EasingFunction::Evaluate(known.ease, 2.0f, 6.0f, nan), 2.0f);
  }
}

struct Extremes {
  float lowest = std::numeric_limits<float>::max();
  float lowestAt = 0.0f;
  float highest = std::numeric_limits<float>::lowest();
  float highestAt = 0.0f;
};

Extremes Sample(Ease ease) {
  Extremes extremes;
  constexpr int STEPS = 10000;
  for (int i = 0; i <= STEPS; ++i) {
    float t = static_cast<float>(i) / STEPS;
    float value = EasingFunction::Evaluate(ease, 0.0f, 1.0f, t);
    if (value < extremes.lowest) {
      extremes.lowest = value;
      extremes.lowestAt = t;
    }
    if (value > extremes.highest) {
      extremes.highest = value;
      extremes.highestAt = t;
    }
  }
  return extremes;
}

TEST(EasingTest, BackDipsAndOvershootsByATenth) {
  EXPECT_NEAR(Sample(Ease::EaseInBack).lowest, -0.1f, 1e-3f);
  EXPECT_NEAR(Sample(Ease::EaseInBack).lowestAt, 0.42f, 0.01f);
  EXPECT_NEAR(Sample(Ease::EaseOutBack).highest, 1.1f, 1e-3f);
  EXPECT_NEAR(Sample(Ease::EaseOutBack).highestAt, 0.58f, 0.01f);
  Extremes inOut = Sample(Ease::EaseInOutBack);
  EXPECT_NEAR(inOut.lowest, -0.1f, 1e-3f);
  EXPECT_NEAR(inOut.highest, 1.1f, 1e-3f);
}

TEST(EasingTest, ElasticSwingsPastItsEndsAndSettles) {
  Extremes out = Sample(Ease::EaseOutElastic);
  EXPECT_NEAR(out.highest, 1.3731f, 1e-3f);
  EXPECT_NEAR(out.highestAt, 0.135f, 0.01f);
  Extremes in = Sample(Ease::EaseInElastic);
  EXPECT_NEAR(in.lowest, -0.3731f, 1e-3f);
  EXPECT_NEAR(in.lowestAt, 0.865f, 0.01f);
  Extremes inOut = Sample(Ease::EaseInOutElastic);
  EXPECT_NEAR(inOut.lowest, -0.1183f, 1e-3f);
  EXPECT_NEAR(inOut.highest, 1.1183f, 1e-3f);

  // The swing crosses the end every half period (0.15 of the tween), first after a quarter
  // period, which leaves seven crossings before the end.
  int crossings = 0;
  float previous = EasingFunction::Evaluate(Ease::EaseOutElastic, 0.0f, 1.0f, 0.001f) - 1.0f;
  for (int i = 2; i < 1000; ++i) {
    float offset = EasingFunction::Evaluate(Ease::EaseOutElastic, 0.0f, 1.0f, i / 1000.0f) - 1.0f;
    if ((offset > 0.0f) != (previous > 0.0f)) {
      ++crossings;
    }
    previous = offset;
  }
  EXPECT_EQ(crossings, 7);
}

TEST(EasingTest, BounceTouchesTheEndBetweenArcsAndNeverPassesIt) {
  struct Point {
    float t;
    float value;
  } points[] = {
      {1.0f / 2.75f, 1.0f},        {1.5f / 2.75f, 0.75f}, {2.0f / 2.75f, 1.0f},
      {2.25f / 2.75f, 0.9375f},    {2.5f / 2.75f, 1.0f},  {2.625f / 2.75f, 0.984375f},
  };
  for (const Point& point : points) {
    SCOPED_TRACE(point.t);
    EXPECT_NEAR(EasingFunction::Evaluate(Ease::EaseOutBounce, 0.0f, 1.0f, point.t), point.value, TOLERANCE);
    EXPECT_NEAR(EasingFunction::Evaluate(Ease::EaseInBounce, 0.0f, 1.0f, 1.0f - point.t), 1.0f - point.value,
                TOLERANCE);
  }
  for (Ease ease : {Ease::EaseInBounce, Ease::EaseOutBounce, Ease::EaseInOutBounce}) {
    Extremes extremes = Sample(ease);
    EXPECT_GE(extremes.lowest, -TOLERANCE);
    EXPECT_LE(extremes.highest, 1.0f + TOLERANCE);
  }
  for (float t : {0.1f, 0.3f, 0.45f}) {
    EXPECT_NEAR(EasingFunction::Evaluate(Ease::EaseInOutBounce, 0.0f, 1.0f, t) +
                    EasingFunction::Evaluate(Ease::EaseInOutBounce, 0.0f, 1.0f, 1.0f - t),
                1.0f, TOLERANCE);
  }
}

TEST(EasingTest, SpringOvershootsTheEndAndNeverFallsBelowTheStart) {
  Extremes spring = Sample(Ease::Spring);
  EXPECT_NEAR(spring.highest, 1.0842f, 1e-3f);
  EXPECT_NEAR(spring.highestAt, 0.58f, 0.01f);
  EXPECT_GE(spring.lowest, 0.0f);
}

}  // namespace
}  // namespace engine
