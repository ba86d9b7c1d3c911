#pragma once

#include <optional>

#include "engine/Math.h"

namespace engine {

class GameObject;

// The layout of a UI object inside its parent's rectangle: anchors and pivot are fractions of
// the parent's rectangle and of this one, anchored position and size delta are in canvas units.
struct RectLayout {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{};
  Vec2 sizeDelta{100, 100};
  bool operator==(const RectLayout&) const = default;
};

// Position, rotation and scale of a GameObject relative to its parent. Objects with a UI rect
// (HasRect) derive their local position from the rect layout whenever their parent has a rect
// too; setting the local position of such an object moves its anchored position instead.
// Rotation is about the screen's normal axis (z), in degrees; x and y angles are kept for
// the scene files but do not turn the flat drawing.
class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}

  Vec3 localPosition() const;
  void SetLocalPosition(Vec3 position);
  Vec3 localEulerAngles() const { return localEuler_; }
  void SetLocalEulerAngles(Vec3 angles) { localEuler_ = angles; }
  float localRotation() const { return localEuler_.z; }
  void SetLocalRotation(float degrees) { localEuler_.z = degrees; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 scale) { localScale_ = scale; }

  // World space: the composition of every ancestor's local transform.
  Vec3 position() const;
  void SetPosition(Vec3 position);
  float rotation() const;
  void SetRotation(float degrees);
  Vec3 lossyScale() const;

  Affine2 LocalMatrix() const;
  Affine2 WorldMatrix() const;
  Vec3 TransformPoint(Vec3 local) const { return WorldMatrix().Apply(local); }
  Vec3 InverseTransformPoint(Vec3 world) const { return WorldMatrix().Inverse().Apply(world); }

  // UI rect.
  bool HasRect() const { return rect_.has_value(); }
  void AddRect(RectLayout layout = {});
  RectLayout& rectLayout();
  const RectLayout& rectLayout() const;
  Vec2 anchorMin() const { return rectLayout().anchorMin; }
  Vec2 anchorMax() const { return rectLayout().anchorMax; }
  Vec2 pivot() const { return rectLayout().pivot; }
  Vec2 anchoredPosition() const { return rectLayout().anchoredPosition; }
  Vec2 sizeDelta() const { return rectLayout().sizeDelta; }
  void SetAnchorMin(Vec2 v) { rectLayout().anchorMin = v; }
  void SetAnchorMax(Vec2 v) { rectLayout().anchorMax = v; }
  void SetPivot(Vec2 v) { rectLayout().pivot = v; }
  void SetAnchoredPosition(Vec2 v) { rectLayout().anchoredPosition = v; }
  void SetSizeDelta(Vec2 v) { rectLayout().sizeDelta = v; }
  // The rectangle in the object's own space (the pivot at the origin).
  Rect rect() const;
  Vec2 size() const { Rect r = rect(); return {r.width, r.height}; }
  // Sets the size along the rect's own axes, keeping the anchors (adjusts the size delta).
  void SetSize(Vec2 size);
  // The four corners in world space: bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(Vec3 corners[4]) const;

  GameObject* gameObject() const { return owner_; }

 private:
  friend class GameObject;
  const Transform* ParentRectTransform() const;
  Rect ParentRect() const;

  GameObject* owner_;
  Vec3 localPosition_{};
  Vec3 localEuler_{};
  Vec3 localScale_{1, 1, 1};
  std::optional<RectLayout> rect_;
};

}  // namespace engine
