#include "engine/input/Collider2D.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

std::vector<Collider2D*>& EnabledList() {
  static std::vector<Collider2D*> list;
  return list;
}

}  // namespace

const std::vector<Collider2D*>& Collider2D::Enabled() { return EnabledList(); }
void Collider2D::OnEnable() { EnabledList().push_back(this); }
void Collider2D::OnDisable() { std::erase(EnabledList(), this); }

Vec3 Collider2D::WorldCenter() const { return transform().TransformPoint({offset.x, offset.y, 0}); }

bool Collider2D::HitTest(const Camera& camera, Vec2 screenPoint, float* distance, Vec3* worldPoint) const {
  float d = transform().position().z - camera.transform().position().z;
  if (!camera.orthographic && d < camera.nearClipPlane) return false;
  Vec3 world = camera.ScreenToWorldPoint({screenPoint.x, screenPoint.y, d});
  Vec3 local = transform().InverseTransformPoint(world);
  if (!ContainsLocal(local.xy() - offset)) return false;
  if (distance != nullptr) *distance = d;
  if (worldPoint != nullptr) *worldPoint = world;
  return true;
}

}  // namespace engine
