#include "engine/animation/Tween.h"

#include <algorithm>

#include "engine/GameObject.h"

namespace engine {

Tween& Tween::SetId(std::string id) {
  id_ = std::move(id);
  return *this;
}

Tween& Tween::SetEase(EasingFunction::Ease ease) {
  ease_ = ease;
  return *this;
}

Tween& Tween::SetDelay(double seconds) {
  delay_ = std::max(0.0, seconds);
  return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
  unscaled_ = unscaled;
  return *this;
}

Tween& Tween::SetLink(GameObject* object) {
  linked_ = object != nullptr;
  link_ = object;
  return *this;
}

bool Tween::IsActive() const { return !complete_ && !killed_ && !(linked_ && !link_); }

Tween& Tween::OnUpdate(std::function<void()> callback) {
  onUpdate_ = std::move(callback);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  onComplete_ = std::move(callback);
  return *this;
}

void Tween::Kill(bool complete) {
  if (!IsActive()) return;
  if (complete) {
    Complete();
    // From inside its own callback the tween completes as soon as that callback returns.
    if (stepping_) return;
  }
  if (IsActive()) killed_ = true;
}

void Tween::Complete() {
  if (!IsActive()) return;
  GoTo(std::max(elapsed_, delay_ + duration_));
}

bool Tween::Halted() {
  if (linked_ && !link_) killed_ = true;
  return killed_;
}

void Tween::GoTo(double elapsed) {
  if (!IsActive()) return;
  if (stepping_) {
    // A callback of this very tween asked for its end; the running step finishes it.
    if (elapsed >= delay_ + duration_) finishRequested_ = true;
    return;
  }
  if (Halted()) return;
  // Time that did not move (a paused game) changes nothing and calls nothing.
  if (started_ && elapsed <= elapsed_) return;
  elapsed_ = elapsed;
  if (elapsed_ < delay_) return;

  stepping_ = true;
  if (!started_) {
    started_ = true;
    Begin();
  }
  while (!Halted()) {
    double position = std::min(elapsed_ - delay_, duration_);
    Render(position);
    if (Halted()) break;
    // Copies, so that a callback may replace the tween's callbacks while it runs.
    if (auto update = onUpdate_) update();
    if (Halted()) break;
    if (position >= duration_) {
      complete_ = true;
      if (auto complete = onComplete_) complete();
      break;
    }
    if (!finishRequested_) break;
    finishRequested_ = false;
    elapsed_ = delay_ + duration_;
  }
  stepping_ = false;
}

}  // namespace engine
