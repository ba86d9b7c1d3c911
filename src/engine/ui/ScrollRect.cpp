#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace engine {
namespace {

// How far a content dragged beyond its end actually follows: the farther out, the less.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.f : 1.f);
}

// A critically damped spring towards the target, reaching it in about smoothTime seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2 / smoothTime;
  float x = omega * dt;
  float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float output = target + (change + temp) * e;
  if ((target - current > 0) == (output > target)) {
    output = target;
    velocity = (output - target) / dt;
  }
  return output;
}

}  // namespace

ENGINE_REGISTER_COMPONENT(ScrollRect);

Transform& ScrollRect::View() const {
  return viewport != nullptr ? viewport->transform() : gameObject()->transform();
}

Vec2 ScrollRect::LocalCursor(Vec2 screen) const { return View().InverseTransformPoint({screen.x, screen.y, 0}).xy(); }

ScrollRect::Bounds ScrollRect::ViewBounds() const {
  Rect r = View().rect();
  return {{r.x, r.y}, {r.x + r.width, r.y + r.height}};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
  Vec3 corners[4];
  content->transform().GetWorldCorners(corners);
  Affine2 toView = View().WorldMatrix().Inverse();
  Bounds b{{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()},
           {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()}};
  for (const Vec3& c : corners) {
    Vec2 p = toView.Apply(c).xy();
    b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
    b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
  }
  // Content smaller than the view is treated as filling it, anchored by its pivot, so that
  // a short list rests at its start instead of bouncing.
  Bounds view = ViewBounds();
  Vec2 pivot = content->transform().HasRect() ? content->transform().pivot() : Vec2{0.5f, 0.5f};
  for (int axis = 0; axis < 2; ++axis) {
    float& lo = axis == 0 ? b.min.x : b.min.y;
    float& hi = axis == 0 ? b.max.x : b.max.y;
    float viewSize = axis == 0 ? view.max.x - view.min.x : view.max.y - view.min.y;
    float excess = viewSize - (hi - lo);
    if (excess > 0) {
      float p = axis == 0 ? pivot.x : pivot.y;
      lo -= excess * p;
      hi += excess * (1 - p);
    }
  }
  return b;
}

Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
  Vec2 offset;
  if (movementType == MovementType::Unrestricted || content == nullptr) return offset;
  Bounds view = ViewBounds(), b = ContentBounds();
  auto axis = [](float lo, float hi, float viewLo, float viewHi, float d) {
    lo += d;
    hi += d;
    float maxOffset = viewHi - hi, minOffset = viewLo - lo;
    if (minOffset < -0.001f) return minOffset;
    if (maxOffset > 0.001f) return maxOffset;
    return 0.f;
  };
  if (horizontal) offset.x = axis(b.min.x, b.max.x, view.min.x, view.max.x, delta.x);
  if (vertical) offset.y = axis(b.min.y, b.max.y, view.min.y, view.max.y, delta.y);
  return offset;
}

Vec2 ScrollRect::ContentPosition() const {
  const Transform& t = content->transform();
  return t.HasRect() ? t.anchoredPosition() : t.localPosition().xy();
}

void ScrollRect::SetContentPosition(Vec2 position) {
  Transform& t = content->transform();
  Vec2 current = ContentPosition();
  if (!horizontal) position.x = current.x;
  if (!vertical) position.y = current.y;
  if (position == current) return;
  if (t.HasRect()) t.SetAnchoredPosition(position);
  else t.SetLocalPosition({position.x, position.y, t.localPosition().z});
  onValueChanged.Invoke({0, verticalNormalizedPosition()});
}

float ScrollRect::verticalNormalizedPosition() {
  if (content == nullptr) return 0;
  Bounds view = ViewBounds(), b = ContentBounds();
  float range = (b.max.y - b.min.y) - (view.max.y - view.min.y);
  if (range <= 0) return b.min.y > view.min.y ? 1.f : 0.f;
  return (view.min.y - b.min.y) / range;
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
  if (content == nullptr) return;
  Bounds view = ViewBounds(), b = ContentBounds();
  float range = (b.max.y - b.min.y) - (view.max.y - view.min.y);
  float desiredMin = view.min.y - value * range;
  float shift = desiredMin - b.min.y;
  Vec2 current = ContentPosition();
  SetContentPosition({current.x, current.y + shift});
}

void ScrollRect::OnInitializePotentialDrag(const PointerEvent&) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(const PointerEvent& e) {
  if (content == nullptr || !isActiveAndEnabled()) return;
  pointerStart_ = LocalCursor(e.position);
  contentStart_ = ContentPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(const PointerEvent& e) {
  if (!dragging_ || content == nullptr) return;
  Vec2 position = contentStart_ + (LocalCursor(e.position) - pointerStart_);
  Vec2 offset = CalculateOffset(position - ContentPosition());
  position = position + offset;
  if (movementType == MovementType::Elastic) {
    Bounds view = ViewBounds();
    if (offset.x != 0) position.x -= RubberDelta(offset.x, view.max.x - view.min.x);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, view.max.y - view.min.y);
  }
  SetContentPosition(position);
}

void ScrollRect::OnEndDrag(const PointerEvent&) { dragging_ = false; }

void ScrollRect::OnScroll(const PointerEvent& e) {
  if (content == nullptr) return;
  Vec2 current = ContentPosition();
  Vec2 position = current;
  // A wheel turned towards the user shows what lies further down the list.
  position.y -= e.scrollDelta.y * scrollSensitivity;
  position.x += e.scrollDelta.x * scrollSensitivity;
  if (movementType == MovementType::Clamped) position = position + CalculateOffset(position - current);
  SetContentPosition(position);
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = {};
  hasPrevious_ = false;
}

void ScrollRect::LateUpdate() {
  if (content == nullptr) return;
  float dt = static_cast<float>(Time::unscaledDeltaTime());
  if (dt <= 0) return;
  Vec2 offset = CalculateOffset({});
  if (!dragging_ && (offset != Vec2{} || velocity_ != Vec2{})) {
    Vec2 position = ContentPosition();
    for (int axis = 0; axis < 2; ++axis) {
      float& p = axis == 0 ? position.x : position.y;
      float& v = axis == 0 ? velocity_.x : velocity_.y;
      float o = axis == 0 ? offset.x : offset.y;
      if (movementType == MovementType::Elastic && o != 0) {
        p = SmoothDamp(p, p + o, v, elasticity, dt);
        if (std::abs(v) < 1) v = 0;
      } else if (inertia) {
        v *= std::pow(decelerationRate, dt);
        if (std::abs(v) < 1) v = 0;
        p += v * dt;
      } else {
        v = 0;
      }
    }
    if (movementType == MovementType::Clamped) position = position + CalculateOffset(position - ContentPosition());
    SetContentPosition(position);
  }
  Vec2 now = ContentPosition();
  if (dragging_ && inertia && hasPrevious_) {
    Vec2 newVelocity = (now - previousPosition_) * (1 / dt);
    velocity_ = Lerp(velocity_, newVelocity, std::min(dt * 10, 1.f));
  }
  previousPosition_ = now;
  hasPrevious_ = true;
}

}  // namespace engine
