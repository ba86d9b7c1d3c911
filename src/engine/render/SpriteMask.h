#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/ComponentType.h"
#include "engine/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

class Camera;

// An area of the world outside which masked renderers are not drawn: the rectangle its
// sprite covers, as the camera sees it (the sprite itself is not drawn). With a custom range
// it masks only renderers whose sorting order lies from backSortingOrder to
// frontSortingOrder inclusive; otherwise every masked renderer.
class SpriteMask : public Component {
 public:
  std::string sprite;
  bool isCustomRangeActive = false;
  int backSortingOrder = 0;
  int frontSortingOrder = 0;

  bool Covers(int sortingOrder) const;
  // The masked area on screen (the bounding box of the projected sprite); none when the
  // sprite is missing or behind the camera.
  std::optional<Rect> ScreenArea(const Camera& camera);
  SpritePtr Sprite();

  static const std::vector<SpriteMask*>& Enabled();
  void OnEnable() override;
  void OnDisable() override;

  template <class Self>
  static void DeclareFields(FieldList<Self>& f) {
    f.Add("sprite", &SpriteMask::sprite)
        .Add("isCustomRangeActive", &SpriteMask::isCustomRangeActive)
        .Add("backSortingOrder", &SpriteMask::backSortingOrder)
        .Add("frontSortingOrder", &SpriteMask::frontSortingOrder);
  }

 private:
  SpritePtr loaded_;
  std::string loadedName_;
};

}  // namespace engine
