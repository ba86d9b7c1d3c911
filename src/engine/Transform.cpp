#include "engine/Transform.h"

#include <cassert>

#include "engine/GameObject.h"

namespace engine {

const Transform* Transform::ParentRectTransform() const {
  GameObject* parent = owner_->parent();
  if (parent == nullptr || !parent->transform().HasRect()) return nullptr;
  return &parent->transform();
}

Rect Transform::ParentRect() const {
  const Transform* parent = ParentRectTransform();
  return parent != nullptr ? parent->rect() : Rect{};
}

Vec3 Transform::localPosition() const {
  if (!rect_ || ParentRectTransform() == nullptr) return localPosition_;
  // The pivot sits at the anchor reference point (the anchors' box, interpolated by the
  // pivot) moved by the anchored position.
  Rect parent = ParentRect();
  Vec2 min{parent.x + parent.width * rect_->anchorMin.x, parent.y + parent.height * rect_->anchorMin.y};
  Vec2 max{parent.x + parent.width * rect_->anchorMax.x, parent.y + parent.height * rect_->anchorMax.y};
  Vec2 ref{Lerp(min.x, max.x, rect_->pivot.x), Lerp(min.y, max.y, rect_->pivot.y)};
  Vec2 p = ref + rect_->anchoredPosition;
  return {p.x, p.y, localPosition_.z};
}

void Transform::SetLocalPosition(Vec3 position) {
  if (rect_ && ParentRectTransform() != nullptr) {
    Vec3 current = localPosition();
    rect_->anchoredPosition = rect_->anchoredPosition + Vec2{position.x - current.x, position.y - current.y};
    localPosition_.z = position.z;
    return;
  }
  localPosition_ = position;
}

Affine2 Transform::LocalMatrix() const {
  return Affine2::Compose(localPosition(), localEuler_.z, localScale_);
}

Affine2 Transform::WorldMatrix() const {
  Affine2 m = LocalMatrix();
  for (GameObject* p = owner_->parent(); p != nullptr; p = p->parent()) m = p->transform().LocalMatrix() * m;
  return m;
}

Vec3 Transform::position() const { return WorldMatrix().Apply({}); }

void Transform::SetPosition(Vec3 position) {
  GameObject* parent = owner_->parent();
  if (parent == nullptr) {
    SetLocalPosition(position);
    return;
  }
  SetLocalPosition(parent->transform().WorldMatrix().Inverse().Apply(position));
}

float Transform::rotation() const {
  float r = localEuler_.z;
  for (GameObject* p = owner_->parent(); p != nullptr; p = p->parent()) r += p->transform().localEuler_.z;
  return r;
}

void Transform::SetRotation(float degrees) {
  GameObject* parent = owner_->parent();
  localEuler_.z = degrees - (parent != nullptr ? parent->transform().rotation() : 0.f);
}

Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  for (GameObject* p = owner_->parent(); p != nullptr; p = p->parent()) {
    Vec3 ps = p->transform().localScale_;
    s = {s.x * ps.x, s.y * ps.y, s.z * ps.z};
  }
  return s;
}

void Transform::AddRect(RectLayout layout) { rect_ = layout; }

RectLayout& Transform::rectLayout() {
  assert(rect_ && "the object has no UI rect");
  return *rect_;
}

const RectLayout& Transform::rectLayout() const {
  assert(rect_ && "the object has no UI rect");
  return *rect_;
}

Rect Transform::rect() const {
  if (!rect_) return {};
  Vec2 size = rect_->sizeDelta;
  if (ParentRectTransform() != nullptr) {
    Rect parent = ParentRect();
    size = size + Vec2{parent.width * (rect_->anchorMax.x - rect_->anchorMin.x),
                       parent.height * (rect_->anchorMax.y - rect_->anchorMin.y)};
  }
  return {-rect_->pivot.x * size.x, -rect_->pivot.y * size.y, size.x, size.y};
}

void Transform::SetSize(Vec2 size) {
  Vec2 current = this->size();
  rectLayout().sizeDelta = rectLayout().sizeDelta + (size - current);
}

void Transform::GetWorldCorners(Vec3 corners[4]) const {
  Rect r = rect();
  Affine2 m = WorldMatrix();
  corners[0] = m.Apply({r.x, r.y, 0});
  corners[1] = m.Apply({r.x, r.y + r.height, 0});
  corners[2] = m.Apply({r.x + r.width, r.y + r.height, 0});
  corners[3] = m.Apply({r.x + r.width, r.y, 0});
}

}  // namespace engine
