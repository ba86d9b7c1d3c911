#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/ComponentType.h"
#include "engine/Math.h"

namespace engine {

class Camera;

// A touch area of a world object: a flat shape in the object's plane that pointers find
// through the camera. Disabling the component turns the touch area off.
class Collider2D : public Component {
 public:
  Vec2 offset;

  // Whether a point of the object's space (relative to the offset) lies in the shape.
  virtual bool ContainsLocal(Vec2 point) const = 0;
  // Whether the screen point, seen through the camera, falls on the shape; gives the
  // distance from the camera and the world point hit.
  bool HitTest(const Camera& camera, Vec2 screenPoint, float* distance, Vec3* worldPoint) const;
  Vec3 WorldCenter() const;

  static const std::vector<Collider2D*>& Enabled();
  void OnEnable() override;
  void OnDisable() override;

  template <class Self>
  static void DeclareFields(FieldList<Self>& f) {
    f.Add("offset", &Collider2D::offset);
  }
};

}  // namespace engine
