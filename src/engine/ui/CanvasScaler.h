#pragma once

#include "engine/Component.h"
#include "engine/ComponentType.h"
#include "engine/Math.h"
#include "engine/NamedEnum.h"

namespace engine {

enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

ENGINE_NAMED_ENUM(ScaleMode, {"ConstantPixelSize", ScaleMode::ConstantPixelSize},
                  {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize});
ENGINE_NAMED_ENUM(ScreenMatchMode, {"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight},
                  {"Expand", ScreenMatchMode::Expand}, {"Shrink", ScreenMatchMode::Shrink});

// How a root canvas grows with the screen. Scaling with the screen size, a canvas designed
// for the reference resolution keeps its layout on any screen: the scale is screen / reference
// along the width (match 0), the height (match 1) or a blend of both (logarithmic, so that
// halving one and doubling the other cancels out); Expand keeps the whole reference area
// visible, Shrink fills the screen with it.
class CanvasScaler : public Component {
 public:
  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  Vec2 referenceResolution{1080, 1920};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0;
  // The scale in constant pixel size mode.
  float scaleFactor = 1;

  // Canvas units per screen pixel's inverse: screen pixels per canvas unit.
  float ScaleFor(Vec2 screenSize) const;

  void OnEnable() override;

  template <class Self>
  static void DeclareFields(FieldList<Self>& f) {
    f.Add("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Add("referenceResolution", &CanvasScaler::referenceResolution)
        .Add("screenMatchMode", &CanvasScaler::screenMatchMode)
        .Add("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
        .Add("scaleFactor", &CanvasScaler::scaleFactor);
  }

 private:
  // Canvases are laid out every frame and for every pointer trace, so a bad reference
  // resolution is reported once rather than on every layout.
  mutable bool warned_ = false;
};

}  // namespace engine
