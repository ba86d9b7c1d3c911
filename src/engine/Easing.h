#pragma once

namespace engine {

// The classic easing curves for tweens. Each maps a fraction of a tween's time to a value
// between its start and end: fraction 0 gives the start and fraction 1 the end. Back,
// Elastic and Spring pass beyond the ends on the way and Bounce falls back from the end,
// which is their point.
class EasingFunction final {
 public:
  EasingFunction() = delete;

  // Curves keep these numbers, so that a curve given by number means the same in every build.
  enum class Ease {
    EaseInQuad = 0,
    EaseOutQuad = 1,
    EaseInOutQuad = 2,
    EaseInCubic = 3,
    EaseOutCubic = 4,
    EaseInOutCubic = 5,
    EaseInQuart = 6,
    EaseOutQuart = 7,
    EaseInOutQuart = 8,
    EaseInQuint = 9,
    EaseOutQuint = 10,
    EaseInOutQuint = 11,
    EaseInSine = 12,
    EaseOutSine = 13,
    EaseInOutSine = 14,
    EaseInExpo = 15,
    EaseOutExpo = 16,
    EaseInOutExpo = 17,
    EaseInCirc = 18,
    EaseOutCirc = 19,
    EaseInOutCirc = 20,
    Linear = 21,
    Spring = 22,
    EaseInBounce = 23,
    EaseOutBounce = 24,
    EaseInOutBounce = 25,
    EaseInBack = 26,
    EaseOutBack = 27,
    EaseInOutBack = 28,
    EaseInElastic = 29,
    EaseOutElastic = 30,
    EaseInOutElastic = 31,
  };
  static constexpr int EASE_COUNT = 32;

  using Function = float (*)(float start, float end, float fraction);

  // Fractions outside 0 to 1 are clamped to it. A tween's last frame usually lands a little
  // past its end, and some curves (Circ takes a square root, Back and Elastic grow fast) would
  // turn that into a wild value or NaN for one frame.
  static Function GetEasingFunction(Ease ease);
  static float Evaluate(Ease ease, float start, float end, float fraction) {
    return GetEasingFunction(ease)(start, end, fraction);
  }
};

}  // namespace engine
