#include "engine/render/WorldRenderer.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/SortingLayers.h"

namespace engine {
namespace {

std::vector<WorldRenderer*>& EnabledList() {
  static std::vector<WorldRenderer*> list;
  return list;
}

}  // namespace

const std::vector<WorldRenderer*>& WorldRenderer::Enabled() { return EnabledList(); }

int WorldRenderer::sortingLayer() const { return SortingLayers::IndexOf(sortingLayerName); }

void WorldRenderer::OnEnable() { EnabledList().push_back(this); }
void WorldRenderer::OnDisable() { std::erase(EnabledList(), this); }

bool WorldRenderer::ProjectQuad(const Camera& camera, const Affine2& world, const Vec2 local[4], Vec2 screen[4]) {
  for (int i = 0; i < 4; ++i) {
    Vec3 p = camera.WorldToScreenPoint(world.Apply({local[i].x, local[i].y, 0}));
    if (p.z < camera.nearClipPlane || p.z > camera.farClipPlane) return false;
    screen[i] = p.xy();
  }
  return true;
}

}  // namespace engine
