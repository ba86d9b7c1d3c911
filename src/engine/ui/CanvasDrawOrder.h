#pragma once

#include <optional>
#include <vector>

#include "engine/Math.h"

namespace engine {

class Canvas;
class Graphic;

// One graphic in drawing order, with what its ancestors impose on it.
struct CanvasGraphic {
  Graphic* graphic;
  // Product of the enclosing canvas groups' alpha.
  float alpha;
  // Screen rectangle of the enclosing rect masks; none when unclipped.
  std::optional<Rect> clip;
  // False under a canvas group that lets pointers through.
  bool blocksRaycasts;
};

// A canvas placed in the drawing order by itself, with its graphics in drawing order.
struct CanvasLayer {
  Canvas* canvas;
  std::vector<CanvasGraphic> graphics;
};

// The drawing order of every enabled canvas, shared by drawing and by pointer tracing so
// that what is drawn on top is what a pointer finds first.
class CanvasDrawOrder {
 public:
  // Layers from back to front (camera canvases, then overlay ones, each by sort order).
  static std::vector<CanvasLayer> Collect();
};

}  // namespace engine
