#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/ComponentType.h"
#include "engine/NamedEnum.h"
#include "engine/render/Camera.h"

namespace engine {

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1 };
ENGINE_NAMED_ENUM(RenderMode, {"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                  {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera});

// The root of a tree of UI objects. A root canvas (one with no canvas above it) covers the
// screen: its rect is the screen divided by the scale of its CanvasScaler, and its transform
// is set so that UI world space is the screen in pixels (origin at the lower-left corner, y
// up). So a UI object's world corners are its place on the screen, in either render mode.
//
// Drawing order: the world under the camera first, then camera canvases, then overlay
// canvases, each set by sort order (lower first; equal orders keep the order they were
// enabled in). A canvas nested in another draws as part of it unless it overrides sorting,
// in which case it is placed by its own sort order. A camera canvas records its camera and
// plane distance for the layers that place things relative to it.
class Canvas : public Component {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> worldCamera;
  float planeDistance = 100;
  int sortingOrder = 0;
  bool overrideSorting = false;

  bool isRootCanvas() const;
  Canvas* rootCanvas();
  // Screen pixels per canvas unit.
  float scaleFactor() const;
  // Whether this canvas is placed in the drawing order by itself (a root, or a nested
  // canvas that overrides sorting).
  bool drawsSeparately() const { return isRootCanvas() || overrideSorting; }
  // The sort order that places it (a nested canvas without its own order takes its root's).
  int effectiveSortingOrder() const;
  RenderMode effectiveRenderMode() const;

  // Lays a root canvas out over the screen; nested canvases follow their parents.
  void UpdateLayout();
  // Lays out every enabled root canvas (before drawing and before pointers are traced).
  static void UpdateAllLayouts();
  // Every enabled canvas, in the order they were enabled.
  static const std::vector<Canvas*>& Enabled();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  template <class Self>
  static void DeclareFields(FieldList<Self>& f) {
    f.Add("renderMode", &Canvas::renderMode)
        .Add("worldCamera", &Canvas::worldCamera)
        .Add("planeDistance", &Canvas::planeDistance)
        .Add("sortingOrder", &Canvas::sortingOrder)
        .Add("overrideSorting", &Canvas::overrideSorting);
  }

 private:
  // Set while the canvas is enabled; a scaler listed before its canvas in a scene file is
  // enabled first, and the canvas lays itself out only once it is enabled too.
  bool enabled_ = false;
};

}  // namespace engine
