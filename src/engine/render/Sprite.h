#pragma once

#include <memory>
#include <string>

#include "engine/Math.h"

namespace engine {

class SpriteImage;

// A picture to draw: an area of an image, with the point it is placed by (pivot, as a
// fraction of its size from the lower-left corner) and how many of its pixels make one world
// unit when a sprite renderer draws it in the world. On a canvas, one pixel is one canvas
// unit, since the art is drawn at the canvas's reference scale.
struct Sprite {
  std::string name;
  std::shared_ptr<SpriteImage> image;
  // The area in the image's pixels, from its top-left corner (as image files count).
  Rect region;
  Vec2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100;

  Vec2 size() const { return {region.width, region.height}; }
  // The area as texture coordinates (0..1 across the image, v down).
  Rect uv() const;
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace engine
