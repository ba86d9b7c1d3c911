#pragma once

#include <functional>
#include <type_traits>

#include "engine/Math.h"
#include "engine/animation/Tween.h"

namespace engine {

// A value's way along the tween's easing curve, component by component.
inline float EaseValue(EasingFunction::Ease ease, float from, float to, float fraction) {
  return EasingFunction::Evaluate(ease, from, to, fraction);
}
inline Vec2 EaseValue(EasingFunction::Ease ease, Vec2 from, Vec2 to, float fraction) {
  return {EaseValue(ease, from.x, to.x, fraction), EaseValue(ease, from.y, to.y, fraction)};
}
inline Vec3 EaseValue(EasingFunction::Ease ease, Vec3 from, Vec3 to, float fraction) {
  return {EaseValue(ease, from.x, to.x, fraction), EaseValue(ease, from.y, to.y, fraction),
          EaseValue(ease, from.z, to.z, fraction)};
}
inline Color EaseValue(EasingFunction::Ease ease, Color from, Color to, float fraction) {
  return {EaseValue(ease, from.r, to.r, fraction), EaseValue(ease, from.g, to.g, fraction),
          EaseValue(ease, from.b, to.b, fraction), EaseValue(ease, from.a, to.a, fraction)};
}

// Moves a value (a float, Vec2, Vec3 or Color) from its start to an end through a setter. The
// start is either given or read through a getter at the tween's first step, so that a tween
// made behind another one on the same value starts where the first one left it.
template <class T>
class ValueTween final : public Tween {
  static_assert(std::is_same_v<T, float> || std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> ||
                    std::is_same_v<T, Color>,
                "tweens move floats, Vec2, Vec3 and Color");

 public:
  ValueTween(std::function<T()> getter, std::function<void(T)> setter, T end, double duration)
      : Tween(duration), getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}
  ValueTween(std::function<void(T)> setter, T start, T end, double duration)
      : Tween(duration), setter_(std::move(setter)), start_(start), end_(end) {}

 protected:
  void Begin() override {
    if (getter_) start_ = getter_();
  }
  void Render(double position) override {
    float fraction = Duration() > 0 ? static_cast<float>(position / Duration()) : 1.f;
    // The last step sets the end exactly, whatever the curve's rounding.
    setter_(fraction >= 1.f ? end_ : EaseValue(Ease(), start_, end_, fraction));
  }

 private:
  std::function<T()> getter_;
  std::function<void(T)> setter_;
  T start_{};
  T end_;
};

}  // namespace engine
