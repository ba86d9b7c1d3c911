#include "engine/render/Sprite.h"

#include "engine/render/SpriteImage.h"

namespace engine {

Rect Sprite::uv() const {
  float w = static_cast<float>(image->width()), h = static_cast<float>(image->height());
  return {region.x / w, region.y / h, region.width / w, region.height / h};
}

}  // namespace engine
