/*
 * Gathers the graphics to draw, layer by layer, each with its final alpha, clip rectangle and
 * raycast blocking. Collect opens a layer for each enabled canvas that draws separately, seeds a
 * nested one with what its ancestors impose, and walks the objects below it depth first. These
 * values are passed down by copy, so one branch does not affect its siblings. The finished layers
 * are then sorted into drawing order.
 */
#include "engine/ui/CanvasDrawOrder.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"

namespace engine {
namespace {

// No value means unclipped, unlike an empty rectangle, which clips everything. Spans 0 to 100 and
// 80 to 200 give x = 80 and width 20; spans that do not meet give width 0, not a negative one.
std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b) {
  if (!a) return b;
  float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
  float x1 = std::min(a->x + a->width, b.x + b.width), y1 = std::min(a->y + a->height, b.y + b.height);
  return Rect{x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// The upright box around the four corners, so a turned mask clips to its bounding box and not to
// its own outline.
Rect ScreenBounds(const Transform& t) {
  Vec3 c[4];
  t.GetWorldCorners(c);
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vec3& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// Adds what the object's enabled canvas groups and rect mask impose on everything below it.
void Impose(const GameObject& object, float& alpha, std::optional<Rect>& clip, bool& blocks) {
  for (const auto& component : object.components()) {
    Component* c = component.get();
    if (!c->isActiveAndEnabled()) continue;
    if (auto* group = dynamic_cast<CanvasGroup*>(c)) {
      // An alpha of 0.5 under a parent's 0.5 gives 0.25, or stays 0.5 when parent groups are
      // ignored. The clip is not reset by such a group.
      alpha = group->ignoreParentGroups ? group->alpha : alpha * group->alpha;
      blocks = group->ignoreParentGroups ? group->blocksRaycasts : blocks && group->blocksRaycasts;
    } else if (dynamic_cast<RectMask*>(c) != nullptr && object.transform().HasRect()) {
      clip = Intersect(clip, ScreenBounds(object.transform()));
    }
  }
}

struct Walk {
  std::vector<CanvasGraphic>* out;
  const GameObject* layerRoot;

  void Visit(const GameObject& object, float alpha, std::optional<Rect> clip, bool blocks) {
    if (!object.activeInHierarchy() || !object.IsAlive()) return;
    // The layer's own root is exempt, or an overriding canvas would end its own walk here. Any
    // other overriding canvas is cut off with its whole subtree, because Collect gives it a layer
    // of its own.
    if (&object != layerRoot) {
      for (Canvas* c : object.GetComponents<Canvas>())
        if (c->isActiveAndEnabled() && c->overrideSorting) return;
    }
    // Comes before the graphics are listed, so an object's own groups and mask apply to its own
    // graphics too.
    Impose(object, alpha, clip, blocks);
    for (const auto& component : object.components())
      if (auto* graphic = dynamic_cast<Graphic*>(component.get()); graphic != nullptr && graphic->isActiveAndEnabled())
        out->push_back({graphic, alpha, clip, blocks});
    // Children follow their parent's graphics, and later siblings follow earlier ones.
    for (const auto& child : object.children()) Visit(*child, alpha, clip, blocks);
  }
};

// Groups and masks above a separately sorted nested canvas still apply to it.
void Inherited(const GameObject& object, float& alpha, std::optional<Rect>& clip, bool& blocks) {
  // Collected upwards but applied from the outermost down, so that a group ignoring its parents
  // discards only what lies above it. With 0.5 outside and an ignoring 0.8 inside the result is
  // 0.8; the other order would give 0.4.
  std::vector<const GameObject*> chain;
  for (const GameObject* o = object.parent(); o != nullptr; o = o->parent()) chain.push_back(o);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) Impose(**it, alpha, clip, blocks);
}

}  // namespace

std::vector<CanvasLayer> CanvasDrawOrder::Collect() {
  std::vector<CanvasLayer> layers;
  for (Canvas* canvas : Canvas::Enabled()) {
    if (!canvas->drawsSeparately()) continue;
    CanvasLayer layer{canvas, {}};
    float alpha = 1;
    std::optional<Rect> clip;
    bool blocks = true;
    if (!canvas->isRootCanvas()) Inherited(*canvas->gameObject(), alpha, clip, blocks);
    Walk walk{&layer.graphics, canvas->gameObject()};
    walk.Visit(*canvas->gameObject(), alpha, clip, blocks);
    layers.push_back(std::move(layer));
  }
  std::stable_sort(layers.begin(), layers.end(), [](const CanvasLayer& a, const CanvasLayer& b) {
    // Overlay counts as 1 and camera as 0, so camera layers come first whatever their sort order.
    // The stable sort keeps ties in the order the canvases were enabled.
    int modeA = a.canvas->effectiveRenderMode() == RenderMode::ScreenSpaceOverlay;
    int modeB = b.canvas->effectiveRenderMode() == RenderMode::ScreenSpaceOverlay;
    if (modeA != modeB) return modeA < modeB;
    return a.canvas->effectiveSortingOrder() < b.canvas->effectiveSortingOrder();
  });
  return layers;
}

}  // namespace engine
