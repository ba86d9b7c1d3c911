#pragma once

#include <string>

#include "engine/NamedEnum.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

class TextureSource;
struct Picture;

enum class ImageType { Simple = 0, Filled = 1 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };
// Where filling starts: Horizontal uses Left/Right, Vertical Bottom/Top, Radial360 any of the
// four sides (the sweep starts at the middle of that side).
enum class FillOrigin { Bottom = 0, Right = 1, Top = 2, Left = 3 };

ENGINE_NAMED_ENUM(ImageType, {"Simple", ImageType::Simple}, {"Filled", ImageType::Filled});
ENGINE_NAMED_ENUM(FillMethod, {"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical},
                  {"Radial360", FillMethod::Radial360});
ENGINE_NAMED_ENUM(FillOrigin, {"Bottom", FillOrigin::Bottom}, {"Right", FillOrigin::Right},
                  {"Top", FillOrigin::Top}, {"Left", FillOrigin::Left});

// A sprite (or, without one, a plain rectangle of its colour) stretched over its rect. Filled
// images show only a part of themselves: a bar that grows from one side, or a ring that sweeps
// round from a side, by the fill amount (0..1). Scene files name the image type "imageType",
// since "type" names the component itself.
class Image : public Graphic {
 public:
  // The sprite's name (SpriteAssets); empty for a plain colour.
  std::string sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  FillOrigin fillOrigin = FillOrigin::Left;
  float fillAmount = 1;
  bool fillClockwise = true;
  // Keeps the sprite's proportions, centred inside the rect.
  bool preserveAspect = false;

  void SetSprite(const std::string& name);
  // Shows a picture made while the game runs (a screen capture for sharing), whole and with
  // its pivot in the middle. It shows while no sprite name is set; SetSprite replaces it.
  void SetPicture(const Picture& picture);
  // The loaded sprite (or the picture); null without one or when it is missing.
  SpritePtr Sprite();
  // Sizes the rect to the sprite's pixels (one pixel per canvas unit).
  void SetNativeSize();

  void PopulateDraw(DrawList& list, float groupAlpha) override;
  void SetAnimatedSprite(const std::string& spriteName) override { SetSprite(spriteName); }

  template <class Self>
  static void DeclareFields(FieldList<Self>& f) {
    Graphic::DeclareFields(f);
    f.Add("sprite", &Image::sprite)
        .Add("imageType", &Image::type)
        .Add("fillMethod", &Image::fillMethod)
        .Add("fillOrigin", &Image::fillOrigin)
        .Add("fillAmount", &Image::fillAmount)
        .Add("fillClockwise", &Image::fillClockwise)
        .Add("preserveAspect", &Image::preserveAspect);
  }

 private:
  // The drawn area in the rect's local space and the sprite's matching texture area.
  Rect DrawnRect(const Rect& rect, const engine::Sprite* sprite) const;
  void AddRadial(DrawList& list, TextureSource* texture, const Rect& local, Rect uv, Color tint, float amount);

  SpritePtr loaded_;
  std::string loadedName_;
  SpritePtr picture_;
};

}  // namespace engine
