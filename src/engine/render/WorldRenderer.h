#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/ComponentType.h"
#include "engine/Math.h"
#include "engine/NamedEnum.h"

namespace engine {

class Camera;
class DrawList;

enum class MaskInteraction { None = 0, VisibleInsideMask = 1 };
ENGINE_NAMED_ENUM(MaskInteraction, {"None", MaskInteraction::None},
                  {"VisibleInsideMask", MaskInteraction::VisibleInsideMask});

// Base of everything drawn in the world under the camera: sprites now, text meshes later.
// World drawing is sorted by sorting layer, then sorting order (lower first), then distance
// (farther first, so that nearer things cover farther ones), then the order they were enabled
// in. A renderer that is visible inside masks is drawn once inside each mask that covers its
// sorting order, and not at all outside them.
//
// A world text mesh derives from this class and implements PopulateDraw: it projects each
// character's quad with ProjectQuad and adds it to the list with its glyph atlas.
class WorldRenderer : public Component {
 public:
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  MaskInteraction maskInteraction = MaskInteraction::None;

  virtual void PopulateDraw(DrawList& list, const Camera& camera) = 0;

  int sortingLayer() const;
  static const std::vector<WorldRenderer*>& Enabled();
  // Projects the corners of a flat quad in an object's space through the camera; false when
  // the quad is behind the camera or outside its clip planes.
  static bool ProjectQuad(const Camera& camera, const Affine2& world, const Vec2 local[4], Vec2 screen[4]);

  void OnEnable() override;
  void OnDisable() override;

  template <class Self>
  static void DeclareFields(FieldList<Self>& f) {
    f.Add("sortingLayerName", &WorldRenderer::sortingLayerName)
        .Add("sortingOrder", &WorldRenderer::sortingOrder)
        .Add("maskInteraction", &WorldRenderer::maskInteraction);
  }
};

}  // namespace engine
