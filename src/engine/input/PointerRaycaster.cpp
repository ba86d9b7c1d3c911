#include "engine/input/PointerRaycaster.h"

#include <algorithm>
#include <climits>

#include "engine/GameObject.h"
#include "engine/input/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/WorldRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasDrawOrder.h"
#include "engine/ui/Graphic.h"

namespace engine {

std::vector<RaycastHit> PointerRaycaster::RaycastAll(Vec2 point) {
  std::vector<RaycastHit> hits;
  Canvas::UpdateAllLayouts();
  std::vector<CanvasLayer> layers = CanvasDrawOrder::Collect();
  for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
    for (auto g = layer->graphics.rbegin(); g != layer->graphics.rend(); ++g) {
      if (!g->graphic->raycastTarget || !g->blocksRaycasts) continue;
      if (g->clip && !g->clip->Contains(point)) continue;
      if (!g->graphic->HitTest(point)) continue;
      hits.push_back({g->graphic->gameObject(), layer->canvas, nullptr, {point.x, point.y, 0}, 0});
    }
  }
  Camera* camera = Camera::main();
  if (camera == nullptr) return hits;
  struct WorldHit {
    RaycastHit hit;
    int layer;
    int order;
  };
  std::vector<WorldHit> world;
  for (Collider2D* collider : Collider2D::Enabled()) {
    float distance = 0;
    Vec3 at;
    if (!collider->HitTest(*camera, point, &distance, &at)) continue;
    int layer = INT_MIN, order = INT_MIN;
    if (auto* renderer = collider->gameObject()->GetComponent<WorldRenderer>();
        renderer != nullptr && renderer->isActiveAndEnabled()) {
      layer = renderer->sortingLayer();
      order = renderer->sortingOrder;
    }
    world.push_back({{collider->gameObject(), nullptr, collider, at, distance}, layer, order});
  }
  std::stable_sort(world.begin(), world.end(), [](const WorldHit& a, const WorldHit& b) {
    if (a.layer != b.layer) return a.layer > b.layer;
    if (a.order != b.order) return a.order > b.order;
    return a.hit.distance < b.hit.distance;
  });
  for (const WorldHit& w : world) hits.push_back(w.hit);
  return hits;
}

}  // namespace engine
