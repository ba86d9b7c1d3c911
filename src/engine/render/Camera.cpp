#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/platform/Screen.h"

namespace engine {
namespace {

std::vector<Camera*>& EnabledCameras() {
  static std::vector<Camera*> list;
  return list;
}

}  // namespace

ENGINE_REGISTER_COMPONENT(Camera);

Camera* Camera::main() { return EnabledCameras().empty() ? nullptr : EnabledCameras().front(); }

void Camera::OnEnable() { EnabledCameras().push_back(this); }
void Camera::OnDisable() { std::erase(EnabledCameras(), this); }

float Camera::PixelsPerUnitAt(float distance) const {
  float h = static_cast<float>(Screen::height());
  if (orthographic) return orthographicSize > 0 ? h / (2 * orthographicSize) : 0;
  if (distance <= 0) return 0;
  float halfFov = std::clamp(fieldOfView, 1.f, 179.f) * 3.14159265358979f / 360.f;
  return h / (2 * distance * std::tan(halfFov));
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  Vec3 eye = transform().position();
  Vec3 r = world - eye;
  float ppu = PixelsPerUnitAt(r.z);
  Vec2 centre = Screen::size() * 0.5f;
  return {centre.x + r.x * ppu, centre.y + r.y * ppu, r.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  Vec3 eye = transform().position();
  float ppu = PixelsPerUnitAt(screen.z);
  if (ppu <= 0) return {eye.x, eye.y, eye.z + screen.z};
  Vec2 centre = Screen::size() * 0.5f;
  return {eye.x + (screen.x - centre.x) / ppu, eye.y + (screen.y - centre.y) / ppu, eye.z + screen.z};
}

}  // namespace engine
