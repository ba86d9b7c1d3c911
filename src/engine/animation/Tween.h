#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Easing.h"
#include "engine/Object.h"

namespace engine {

class GameObject;

// A change over time: a value moving to its end, or a sequence of such changes (Sequence.h).
// Tweens are made through Tweens (Tweens.h), which drives them once per frame; configure one
// right after making it, with calls that chain:
//
//   Tweens::Fade(getAlpha, setAlpha, 1, 0.25).SetId("MenuFade").SetUnscaled().SetLink(panel);
//
// Time. After its delay, a tween runs for its duration on scaled game time, or on real time
// when unscaled (it then plays on while the game is paused). Its first step comes in the
// frame after it was made; a value tween reads its start value at that step. Every step sets
// the value and then calls OnUpdate; the step that reaches the end sets exactly the end value
// and calls OnComplete.
//
// Life. A tween ends when it completes or is killed; a killed tween calls nothing more. A
// tween linked to an object is killed, without calling anything, as soon as the object is
// destroyed, so it never reaches into an object that has gone. Keep a std::weak_ptr (from
// weak_from_this) to hold on to a tween; the reference that the factories return is only for
// configuring it at once.
class Tween : public std::enable_shared_from_this<Tween> {
 public:
  virtual ~Tween() = default;
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  // The identifier that Tweens::Kill, Complete and IsTweening find it by; many tweens may
  // share one.
  Tween& SetId(std::string id);
  Tween& SetEase(EasingFunction::Ease ease);
  Tween& SetDelay(double seconds);
  Tween& SetUnscaled(bool unscaled = true);
  Tween& SetLink(GameObject* object);
  Tween& OnUpdate(std::function<void()> callback);
  Tween& OnComplete(std::function<void()> callback);

  const std::string& Id() const { return id_; }
  EasingFunction::Ease Ease() const { return ease_; }
  double Delay() const { return delay_; }
  double Duration() const { return duration_; }
  bool Unscaled() const { return unscaled_; }
  // Neither completed nor killed, and its linked object (if any) still there.
  bool IsActive() const;
  bool IsComplete() const { return complete_; }
  // Appended to a sequence, which drives it from then on.
  bool InSequence() const { return inSequence_; }

  // Stops the tween where it is, calling nothing; with complete, it first jumps to its end
  // as Complete does.
  void Kill(bool complete = false);
  // Jumps to the end at once, even from within the delay: the end value, OnUpdate, then
  // OnComplete.
  void Complete();

 protected:
  explicit Tween(double duration) : duration_(duration < 0 ? 0 : duration) {}
  // Reads what the tween starts from, at its first step after the delay.
  virtual void Begin() {}
  // Shows the state at a position between 0 and the duration.
  virtual void Render(double position) = 0;
  void SetDuration(double duration) { duration_ = duration; }

 private:
  friend class Tweens;
  friend class Sequence;

  void Advance(double seconds) { GoTo(elapsed_ + seconds); }
  // Moves to a time counted from the tween's start, delay included.
  void GoTo(double elapsed);
  // True once killed; losing the linked object kills the tween here.
  bool Halted();

  std::string id_;
  EasingFunction::Ease ease_ = EasingFunction::Ease::Linear;
  double delay_ = 0;
  double duration_;
  bool unscaled_ = false;
  bool linked_ = false;
  Ref<GameObject> link_;
  std::function<void()> onUpdate_;
  std::function<void()> onComplete_;
  double elapsed_ = 0;
  bool started_ = false;
  bool complete_ = false;
  bool killed_ = false;
  bool inSequence_ = false;
  // Inside its own step (a callback is running), and whether that callback asked to complete.
  bool stepping_ = false;
  bool finishRequested_ = false;
};

}  // namespace engine
