#pragma once

#include <string>

#include "engine/AnimatedGraphic.h"
#include "engine/render/Sprite.h"
#include "engine/render/WorldRenderer.h"

namespace engine {

// A sprite in the world, at its object's position and depth, one world unit per
// pixelsPerUnit pixels of the sprite, placed by the sprite's pivot and tinted by its colour.
class SpriteRenderer : public WorldRenderer, public AnimatedGraphic {
 public:
  std::string sprite;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;

  void SetSprite(const std::string& name) { sprite = name; }
  SpritePtr Sprite();
  // The sprite's area in the object's space (world units); empty without a sprite.
  Rect LocalBounds();

  void PopulateDraw(DrawList& list, const Camera& camera) override;

  Color AnimatedColor() const override { return color; }
  void SetAnimatedColor(Color c) override { color = c; }
  void SetAnimatedSprite(const std::string& spriteName) override { SetSprite(spriteName); }

  template <class Self>
  static void DeclareFields(FieldList<Self>& f) {
    WorldRenderer::DeclareFields(f);
    f.Add("sprite", &SpriteRenderer::sprite)
        .Add("color", &SpriteRenderer::color)
        .Add("flipX", &SpriteRenderer::flipX)
        .Add("flipY", &SpriteRenderer::flipY);
  }

 private:
  SpritePtr loaded_;
  std::string loadedName_;
};

}  // namespace engine
