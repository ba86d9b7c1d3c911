#include "engine/render/SpriteRenderer.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteAssets.h"
#include "engine/render/SpriteImage.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(SpriteRenderer);

SpritePtr SpriteRenderer::Sprite() {
  if (sprite != loadedName_) {
    loadedName_ = sprite;
    loaded_ = SpriteAssets::Get(sprite);
  }
  return loaded_;
}

Rect SpriteRenderer::LocalBounds() {
  SpritePtr s = Sprite();
  if (!s || s->pixelsPerUnit <= 0) return {};
  Vec2 size = s->size() * (1.f / s->pixelsPerUnit);
  return {-s->pivot.x * size.x, -s->pivot.y * size.y, size.x, size.y};
}

void SpriteRenderer::PopulateDraw(DrawList& list, const Camera& camera) {
  SpritePtr s = Sprite();
  if (!s || color.a <= 0) return;
  Rect r = LocalBounds();
  Vec2 local[4] = {{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
  Vec2 screen[4];
  if (!ProjectQuad(camera, transform().WorldMatrix(), local, screen)) return;
  Rect uv = s->uv();
  if (flipX) {
    uv.x += uv.width;
    uv.width = -uv.width;
  }
  if (flipY) {
    uv.y += uv.height;
    uv.height = -uv.height;
  }
  list.AddQuad(s->image.get(), screen, uv, color);
}

}  // namespace engine
