#pragma once

#include <concepts>
#include <functional>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/Easing.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class Animator;
class Component;
class GameObject;
class Transform;
}  // namespace engine

// The motion and timing helpers that scenes and dialogs share: opacity on whatever an object
// shows, fades, a shake, values moved along an easing curve, delayed actions and waits for an
// animation.
//
// Routines. The helpers that take time return a routine; the caller owns it, by starting it on
// one of its components (StartRoutine) or by awaiting it inside a routine of its own, so it
// stops when the caller's object is hidden or destroyed. The DelayAction forms that take a
// caller start the routine on that component and return its handle. A routine whose target is
// destroyed part-way ends there, without its callback.
//
// Speed. Real-time helpers (fades, unscaled moves, unscaled delays) run at the global speed and
// stand still under a global pause, but go on while a dialog pauses the game clock. Game-time
// helpers (the shake, scaled moves and delays) follow the game clock, which already runs at
// gameSpeed × globalSpeed and stops under either pause. Several helpers may move the same
// object at once; the last to write in a frame wins.
namespace AppUtil {

// Sets the opacity of what an object shows. On an object (or its transform): the first canvas
// group on it or an active descendant takes the alpha; without one, the first UI image, the
// first sprite, the first UI text and the first world text on it or its active descendants
// each take it. The object's own components count even while it is hidden. On a component: a canvas group's alpha, or the alpha of a drawable's colour
// (red, green and blue are kept). False when nothing took the alpha (no target, nothing that
// shows).
bool SetAlpha(engine::GameObject* target, float alpha);
bool SetAlpha(engine::Transform* target, float alpha);
bool SetAlpha(engine::Component* target, float alpha);
// SetAlpha on the object and on every object below it, hidden ones included.
void SetAlphaChildren(engine::GameObject* target, float alpha);

namespace detail {
// A fade from one end to the other through setAlpha, which says false once its target is gone;
// then done, when one is given.
engine::Routine Fade(bool fadein, double totalTime, std::function<bool(float)> setAlpha, std::function<void()> done);
}  // namespace detail

// Fades the target's opacity from 0 to 1 (fadein) or from 1 to 0 over totalTime seconds of
// real time at the global speed, then calls callback(target). The first step is taken at once;
// the last sets exactly 0 or 1. No target: the routine ends at once, without callback.
template <class T>
  requires std::is_base_of_v<engine::Object, T>
engine::Routine FadeInOut(T* target, bool fadein, double totalTime,
                          std::type_identity_t<std::function<void(T*)>> callback = {}) {
  engine::Ref<T> ref(target);
  return detail::Fade(
      fadein, totalTime,
      [ref](float alpha) {
        if (!ref) return false;
        SetAlpha(ref.Get(), alpha);
        return true;
      },
      [ref, callback = std::move(callback)] {
        if (callback && ref) callback(ref.Get());
      });
}
template <class T>
engine::Routine FadeIn(T* target, double time, std::type_identity_t<std::function<void(T*)>> callback = {}) {
  return FadeInOut(target, true, time, std::move(callback));
}
template <class T>
engine::Routine FadeOut(T* target, double time, std::type_identity_t<std::function<void(T*)>> callback = {}) {
  return FadeInOut(target, false, time, std::move(callback));
}

// Shakes the object in place by random offsets within ±20 screen units (an interface element)
// or ±0.2 world units (a world object), one every 0.05 s of game time for as many whole steps
// as fit in totalTime, then puts it back where it was.
engine::Routine ShakeObject(engine::GameObject* target, double totalTime);
inline constexpr double SHAKE_STEP = 0.05;
inline constexpr float SHAKE_UI = 20;
inline constexpr float SHAKE_WORLD = 0.2f;

// Feeds callback the values from startValue to endValue along the easing curve over time
// seconds: the start value at once, then one value per frame, of real time at the global speed
// when unscaled, else of game time. The frame in which the time is used up feeds exactly
// endValue and then calls callback2; the routine ends on the frame after. The vector form
// eases x, y and z alike.
engine::Routine MoveEasingFloat(float startValue, float endValue, std::function<void(float)> callback, bool unscaled,
                                double time, engine::EasingFunction::Ease type,
                                std::function<void()> callback2 = {});
engine::Routine MoveEasingVector3(engine::Vec3 startValue, engine::Vec3 endValue,
                                  std::function<void(engine::Vec3)> callback, bool unscaled, double time,
                                  engine::EasingFunction::Ease type, std::function<void()> callback2 = {});

// An action for DelayAction: anything called without arguments that returns nothing. (A
// callable that returns a routine is refused, since calling it would only make the routine.)
template <class F>
concept DelayedAction = std::invocable<F&> && std::is_void_v<std::invoke_result_t<F&>>;

namespace detail {
engine::Routine Delay(double waitTime, std::function<void()> waitAction, bool unscaled);
// Starts the routine on the caller, which must be given.
engine::RoutineHandle StartOn(engine::Component* caller, engine::Routine routine);
}  // namespace detail

// Waits waitTime seconds, of real time at the global speed when unscaled, else of game time,
// then calls the action, or runs the routine to its end.
template <DelayedAction F>
engine::Routine DelayAction(double waitTime, F&& waitAction, bool unscaled = false) {
  return detail::Delay(waitTime, std::function<void()>(std::forward<F>(waitAction)), unscaled);
}
engine::Routine DelayAction(double waitTime, engine::Routine routine, bool unscaled = false);
// The same, started on the caller (which must be given), which owns it; returns its handle.
template <DelayedAction F>
engine::RoutineHandle DelayAction(engine::Component* caller, double waitTime, F&& waitAction, bool unscaled = false) {
  return detail::StartOn(caller, DelayAction(waitTime, std::forward<F>(waitAction), unscaled));
}
engine::RoutineHandle DelayAction(engine::Component* caller, double waitTime, engine::Routine routine,
                                  bool unscaled = false);

// Waits one length of the clip playing on the first layer of the animator (on the object),
// on the animator's own clock (real time for an animator updating in unscaled time, else game
// time), then calls callback. Without an object or an animator it ends at once, without
// callback.
engine::Routine WaitAnimation(engine::GameObject* animObject, std::function<void()> callback = {});
engine::Routine WaitAnimation(engine::Animator* anim, std::function<void()> callback = {});

// Deactivates the object, or the active object of that name anywhere in the loaded scenes,
// when there is one.
void SetFalse(engine::GameObject* target);
void SetFalse(std::string_view name);

}  // namespace AppUtil
