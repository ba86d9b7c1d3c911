#pragma once

#include "engine/input/Collider2D.h"

namespace engine {

// A rectangular touch area centred on the offset.
class BoxCollider2D : public Collider2D {
 public:
  Vec2 size{1, 1};

  bool ContainsLocal(Vec2 p) const override {
    return p.x >= -size.x / 2 && p.x <= size.x / 2 && p.y >= -size.y / 2 && p.y <= size.y / 2;
  }

  template <class Self>
  static void DeclareFields(FieldList<Self>& f) {
    Collider2D::DeclareFields(f);
    f.Add("size", &BoxCollider2D::size);
  }
};

}  // namespace engine
