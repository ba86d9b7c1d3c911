#include "scene/AppUtilMotion.h"

#include <cassert>
#include <cmath>
#include <random>

#include "core/TovenikTime.h"
#include "engine/AnimatedGraphic.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ValueTween.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace AppUtil {
namespace {

std::mt19937& Random() {
  static std::mt19937 random{std::random_device{}()};
  return random;
}

// This frame's real time at the global speed (nothing under a global pause).
double RealFrameTime() { return engine::Time::unscaledDeltaTime() * Tovenik::Time::globalSpeed(); }

void SetColorAlpha(engine::AnimatedGraphic& graphic, float alpha) {
  engine::Color c = graphic.AnimatedColor();
  c.a = alpha;
  graphic.SetAnimatedColor(c);
}

// The first T on the object, else on its active descendants in tree order. The object's own
// count even while it is hidden, so that a hidden object can be made ready for a fade.
template <class T>
T* FirstOnOrBelow(const engine::GameObject& target) {
  if (T* own = target.GetComponent<T>()) return own;
  for (engine::GameObject* child : target.ChildSnapshot())
    if (T* found = child->GetComponentInChildren<T>()) return found;
  return nullptr;
}

// The first T on or below the object takes the alpha; whether there was one.
template <class T>
bool SetFirstAlpha(const engine::GameObject& target, float alpha) {
  T* found = FirstOnOrBelow<T>(target);
  if (found != nullptr) SetColorAlpha(*found, alpha);
  return found != nullptr;
}

template <class T>
engine::Routine MoveEasing(T startValue, T endValue, std::function<void(T)> callback, bool unscaled, double time,
                           engine::EasingFunction::Ease type, std::function<void()> callback2) {
  callback(startValue);
  double t = 0;
  while (true) {
    co_await engine::NextFrame{};
    t += unscaled ? RealFrameTime() : engine::Time::deltaTime();
    float fraction = time > 0 ? static_cast<float>(t / time) : 1.f;
    callback(engine::EaseValue(type, startValue, endValue, fraction));
    if (t > time) break;
  }
  callback(endValue);
  if (callback2) callback2();
  co_await engine::NextFrame{};
}

}  // namespace

bool SetAlpha(engine::GameObject* target, float alpha) {
  if (target == nullptr) return false;
  if (auto* group = FirstOnOrBelow<engine::CanvasGroup>(*target)) {
    group->alpha = alpha;
    return true;
  }
  // Each kind on its own: an object may show a sprite and carry a label beside it.
  bool image = SetFirstAlpha<engine::Image>(*target, alpha);
  bool sprite = SetFirstAlpha<engine::SpriteRenderer>(*target, alpha);
  bool text = SetFirstAlpha<engine::Text>(*target, alpha);
  bool worldText = SetFirstAlpha<engine::WorldText>(*target, alpha);
  return image || sprite || text || worldText;
}

bool SetAlpha(engine::Transform* target, float alpha) {
  return target != nullptr && SetAlpha(target->gameObject(), alpha);
}

bool SetAlpha(engine::Component* target, float alpha) {
  if (auto* group = dynamic_cast<engine::CanvasGroup*>(target)) {
    group->alpha = alpha;
    return true;
  }
  if (auto* graphic = dynamic_cast<engine::AnimatedGraphic*>(target)) {
    SetColorAlpha(*graphic, alpha);
    return true;
  }
  return false;
}

void SetAlphaChildren(engine::GameObject* target, float alpha) {
  if (target == nullptr) return;
  std::vector<engine::GameObject*> objects;
  target->VisitTree(true, [&objects](const engine::GameObject& o) {
    objects.push_back(const_cast<engine::GameObject*>(&o));
    return true;
  });
  for (engine::GameObject* o : objects) SetAlpha(o, alpha);
}

engine::Routine detail::Fade(bool fadein, double totalTime, std::function<bool(float)> setAlpha,
                             std::function<void()> done) {
  const float start = fadein ? 0.f : 1.f;
  const float end = fadein ? 1.f : 0.f;
  const float direction = fadein ? 1.f : -1.f;
  if (!setAlpha(start)) co_return;
  double elapsed = 0;
  while (true) {
    elapsed += RealFrameTime();
    // A fade of no time has passed its end at once.
    float alpha = totalTime > 0 ? start + static_cast<float>(elapsed / totalTime) * direction : end + direction;
    if (direction * (end - alpha) < 0) break;
    if (!setAlpha(alpha)) co_return;
    co_await engine::NextFrame{};
  }
  if (!setAlpha(end)) co_return;
  if (done) done();
}

engine::Routine ShakeObject(engine::GameObject* target, double totalTime) {
  if (target == nullptr) co_return;
  engine::Ref<engine::GameObject> object(target);
  const float strength = target->GetComponentInChildren<engine::Graphic>() != nullptr ? SHAKE_UI : SHAKE_WORLD;
  // The small allowance keeps a time written as a multiple of the step (0.15) from losing a
  // step to rounding.
  const int steps = static_cast<int>(std::floor(totalTime / SHAKE_STEP + 1e-9));
  const engine::Vec3 home = target->transform().position();
  std::uniform_real_distribution<float> offset(-strength, strength);
  for (int i = 0; i < steps; ++i) {
    object->transform().SetPosition(home + engine::Vec3{offset(Random()), offset(Random()), 0});
    co_await Tovenik::Time::Wait(SHAKE_STEP);
    if (!object) co_return;
  }
  object->transform().SetPosition(home);
}

engine::Routine MoveEasingFloat(float startValue, float endValue, std::function<void(float)> callback, bool unscaled,
                                double time, engine::EasingFunction::Ease type, std::function<void()> callback2) {
  return MoveEasing<float>(startValue, endValue, std::move(callback), unscaled, time, type, std::move(callback2));
}

engine::Routine MoveEasingVector3(engine::Vec3 startValue, engine::Vec3 endValue,
                                  std::function<void(engine::Vec3)> callback, bool unscaled, double time,
                                  engine::EasingFunction::Ease type, std::function<void()> callback2) {
  return MoveEasing<engine::Vec3>(startValue, endValue, std::move(callback), unscaled, time, type,
                                  std::move(callback2));
}

engine::Routine detail::Delay(double waitTime, std::function<void()> waitAction, bool unscaled) {
  if (unscaled) co_await Tovenik::Time::WaitRealtime(waitTime);
  else co_await Tovenik::Time::Wait(waitTime);
  if (waitAction) waitAction();
}

engine::Routine DelayAction(double waitTime, engine::Routine routine, bool unscaled) {
  if (unscaled) co_await Tovenik::Time::WaitRealtime(waitTime);
  else co_await Tovenik::Time::Wait(waitTime);
  co_await std::move(routine);
}

engine::RoutineHandle detail::StartOn(engine::Component* caller, engine::Routine routine) {
  assert(caller != nullptr && "a delayed action runs on the component that asks for it");
  return caller->StartRoutine(std::move(routine), "AppUtil.DelayAction");
}

engine::RoutineHandle DelayAction(engine::Component* caller, double waitTime, engine::Routine routine, bool unscaled) {
  return detail::StartOn(caller, DelayAction(waitTime, std::move(routine), unscaled));
}

engine::Routine WaitAnimation(engine::GameObject* animObject, std::function<void()> callback) {
  if (animObject == nullptr) return WaitAnimation(static_cast<engine::Animator*>(nullptr));
  return WaitAnimation(animObject->GetComponent<engine::Animator>(), std::move(callback));
}

engine::Routine WaitAnimation(engine::Animator* anim, std::function<void()> callback) {
  if (anim == nullptr) co_return;
  const double length = anim->CurrentClipLength();
  if (anim->updateMode == engine::AnimatorUpdateMode::UnscaledTime) co_await engine::WaitRealSeconds{length};
  else co_await Tovenik::Time::Wait(length);
  if (callback) callback();
}

void SetFalse(engine::GameObject* target) {
  if (target != nullptr) target->SetActive(false);
}

void SetFalse(std::string_view name) { SetFalse(engine::GameObject::FindByName(name)); }

}  // namespace AppUtil
