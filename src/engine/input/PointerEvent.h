#pragma once

#include "engine/Math.h"

namespace engine {

class GameObject;

// What a receiver learns about a pointer (the mouse or one finger) when an event reaches it.
// Positions are screen points (pixels from the lower-left corner, y up). The objects are
// valid for the duration of the call.
struct PointerEvent {
  static constexpr int MOUSE = -1;

  int pointerId = MOUSE;
  Vec2 position;
  // Movement since the pointer's previous event.
  Vec2 delta;
  Vec2 pressPosition;
  // Wheel movement, for scroll events, in screen pixels (the platform turns notches into pixels).
  Vec2 scrollDelta;
  // The object the pointer is over now (the top hit), and the world point of that hit.
  GameObject* currentObject = nullptr;
  Vec3 worldPosition;
  // The object that took the press, the object the press landed on, the object being dragged.
  GameObject* pointerPress = nullptr;
  GameObject* rawPointerPress = nullptr;
  GameObject* pointerDrag = nullptr;
  bool dragging = false;
  // True until a drag handed the pointer to another object than the one pressed.
  bool eligibleForClick = false;
};

}  // namespace engine
