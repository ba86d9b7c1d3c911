#include "engine/ui/Graphic.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

void Graphic::Awake() {
  if (!transform().HasRect()) transform().AddRect();
}

bool Graphic::HitTest(Vec2 screenPoint) const {
  Vec3 local = transform().InverseTransformPoint({screenPoint.x, screenPoint.y, 0});
  return transform().rect().Contains(local.xy());
}

Canvas* Graphic::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

void Graphic::GetScreenCorners(Vec2 corners[4]) const {
  Vec3 world[4];
  transform().GetWorldCorners(world);
  for (int i = 0; i < 4; ++i) corners[i] = world[i].xy();
}

}  // namespace engine
