#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Math.h"
#include "engine/animation/Sequence.h"
#include "engine/animation/ValueTween.h"

namespace engine {

class GameObject;

// Makes tweens and finds them by identifier. The tweens run on a hidden component of a
// persistent object ("TweenRunner"), made on first use, which steps every tween once per
// frame in the Update pass, in the order they were made; a tween made during that pass takes
// its first step in the next frame. When the engine shuts down, the tweens still running are
// dropped without calling anything.
class Tweens {
 public:
  Tweens() = delete;

  // From the getter's value at the first step to the end. The value type is taken from the
  // end: 1.f, Vec3{...}, Color{...}.
  template <class T>
  static Tween& To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter,
                   T end, double duration) {
    return Add(std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), end, duration));
  }
  template <class T>
  static Tween& FromTo(std::type_identity_t<std::function<void(T)>> setter, T start, T end, double duration) {
    return Add(std::make_shared<ValueTween<T>>(std::move(setter), start, end, duration));
  }

  // An opacity (a canvas group's, a colour's alpha) through its getter and setter; values stay
  // between 0 and 1 even on curves that overshoot.
  static Tween& Fade(std::function<float()> getAlpha, std::function<void(float)> setAlpha, float endAlpha,
                     double duration);
  // The object's local position; the tween is linked to the object.
  static Tween& Move(GameObject& object, Vec3 endLocalPosition, double duration);
  // Calls the callback after the delay.
  static Tween& DelayedCall(double delay, std::function<void()> callback);
  static Sequence& NewSequence();

  // Every running tween with the identifier (tweens inside a sequence are found through their
  // sequence only). Kill stops them, or completes them when asked; Complete jumps them to
  // their end. Each returns how many tweens it reached.
  static int Kill(std::string_view id, bool complete = false);
  static int Complete(std::string_view id);
  static bool IsTweening(std::string_view id);

 private:
  class Runner;
  static Runner& TheRunner();
  static Tween& Add(std::shared_ptr<Tween> tween);
  static std::vector<std::shared_ptr<Tween>> RunningWithId(std::string_view id);
};

}  // namespace engine
