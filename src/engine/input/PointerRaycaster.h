#pragma once

#include <vector>

#include "engine/Math.h"

namespace engine {

class Canvas;
class Collider2D;
class GameObject;

struct RaycastHit {
  GameObject* object = nullptr;
  // The canvas of a UI hit; null for a world touch area.
  Canvas* canvas = nullptr;
  Collider2D* collider = nullptr;
  Vec3 worldPosition;
  // Distance from the camera of a world hit (0 for UI).
  float distance = 0;
};

// Finds what lies under a screen point, front to back: the canvases from the top one down
// (within a canvas, later graphics first; only raycast targets that no canvas group lets
// through, inside their rect masks), then the world's touch areas through the main camera
// (by the sorting of the sprite on the same object, front first, then nearest first).
class PointerRaycaster {
 public:
  static std::vector<RaycastHit> RaycastAll(Vec2 screenPoint);
};

}  // namespace engine
