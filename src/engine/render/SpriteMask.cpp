#include "engine/render/SpriteMask.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/render/SpriteAssets.h"
#include "engine/render/WorldRenderer.h"

namespace engine {
namespace {

std::vector<SpriteMask*>& EnabledList() {
  static std::vector<SpriteMask*> list;
  return list;
}

}  // namespace

ENGINE_REGISTER_COMPONENT(SpriteMask);

const std::vector<SpriteMask*>& SpriteMask::Enabled() { return EnabledList(); }
void SpriteMask::OnEnable() { EnabledList().push_back(this); }
void SpriteMask::OnDisable() { std::erase(EnabledList(), this); }

bool SpriteMask::Covers(int order) const {
  return !isCustomRangeActive || (order >= backSortingOrder && order <= frontSortingOrder);
}

SpritePtr SpriteMask::Sprite() {
  if (sprite != loadedName_) {
    loadedName_ = sprite;
    loaded_ = SpriteAssets::Get(sprite);
  }
  return loaded_;
}

std::optional<Rect> SpriteMask::ScreenArea(const Camera& camera) {
  SpritePtr s = Sprite();
  if (!s || s->pixelsPerUnit <= 0) return std::nullopt;
  Vec2 size = s->size() * (1.f / s->pixelsPerUnit);
  Rect r{-s->pivot.x * size.x, -s->pivot.y * size.y, size.x, size.y};
  Vec2 local[4] = {{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
  Vec2 screen[4];
  if (!WorldRenderer::ProjectQuad(camera, transform().WorldMatrix(), local, screen)) return std::nullopt;
  float x0 = screen[0].x, x1 = x0, y0 = screen[0].y, y1 = y0;
  for (const Vec2& p : screen) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
