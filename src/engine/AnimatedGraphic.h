#pragma once

#include <string>

#include "engine/Math.h"

namespace engine {

// What the animator may change on a drawable component besides its object's transform and
// active state: the colour (with its alpha) and the sprite. Images, sprite renderers and
// texts implement it; an animation clip's colour, alpha and sprite curves reach the first
// component of the animated object that does.
class AnimatedGraphic {
 public:
  virtual ~AnimatedGraphic() = default;
  virtual Color AnimatedColor() const = 0;
  virtual void SetAnimatedColor(Color color) = 0;
  // Sprites are named by asset ("sprites/es_smile" or "atlas:Name/sprite"); drawables that
  // have no sprite ignore it.
  virtual void SetAnimatedSprite(const std::string& spriteName) { (void)spriteName; }
};

}  // namespace engine
