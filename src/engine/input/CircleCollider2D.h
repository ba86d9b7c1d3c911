#pragma once

#include "engine/input/Collider2D.h"

namespace engine {

// A round touch area centred on the offset.
class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;

  bool ContainsLocal(Vec2 p) const override { return p.x * p.x + p.y * p.y <= radius * radius; }

  template <class Self>
  static void DeclareFields(FieldList<Self>& f) {
    Collider2D::DeclareFields(f);
    f.Add("radius", &CircleCollider2D::radius);
  }
};

}  // namespace engine
