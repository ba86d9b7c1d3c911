#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/ComponentType.h"
#include "engine/Math.h"

namespace engine {

// The eye on the world. It sits at its object's position and looks along +z: a point at
// larger depth z lies farther away. In perspective things shrink towards the centre of the
// screen, the vanishing point, as their distance grows; the vertical field of view says how
// many world units fill the screen's height at a distance (2 × distance × tan(fov / 2)). An
// orthographic camera shows 2 × orthographicSize units top to bottom at any depth. The
// camera does not turn; moving it (bobbing while walking) moves the view.
class Camera : public Component {
 public:
  float fieldOfView = 60;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  bool orthographic = false;
  float orthographicSize = 5;
  Color backgroundColor{0.1f, 0.1f, 0.12f, 1};

  // The first enabled camera; null when there is none.
  static Camera* main();

  // A world point as a screen point (pixels from the lower-left corner); z is the distance
  // in front of the camera (0 or less: behind it, not visible).
  Vec3 WorldToScreenPoint(Vec3 world) const;
  // The world point under a screen point at the given distance in front of the camera.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  // Screen pixels per world unit at a distance in front of the camera.
  float PixelsPerUnitAt(float distance) const;

  void OnEnable() override;
  void OnDisable() override;

  template <class Self>
  static void DeclareFields(FieldList<Self>& f) {
    f.Add("fieldOfView", &Camera::fieldOfView)
        .Add("nearClipPlane", &Camera::nearClipPlane)
        .Add("farClipPlane", &Camera::farClipPlane)
        .Add("orthographic", &Camera::orthographic)
        .Add("orthographicSize", &Camera::orthographicSize)
        .Add("backgroundColor", &Camera::backgroundColor);
  }
};

}  // namespace engine
