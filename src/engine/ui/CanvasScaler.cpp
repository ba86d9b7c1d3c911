#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Canvas.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(CanvasScaler);

float CanvasScaler::ScaleFor(Vec2 screen) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.f;
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) {
    if (!warned_) Log::Warning("CanvasScaler on ", gameObject()->Path(), ": the reference resolution must be positive");
    warned_ = true;
    return 1;
  }
  float byWidth = screen.x / referenceResolution.x;
  float byHeight = screen.y / referenceResolution.y;
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand: return std::min(byWidth, byHeight);
    case ScreenMatchMode::Shrink: return std::max(byWidth, byHeight);
    case ScreenMatchMode::MatchWidthOrHeight: break;
  }
  float match = std::clamp(matchWidthOrHeight, 0.f, 1.f);
  return std::exp2(Lerp(std::log2(byWidth), std::log2(byHeight), match));
}

void CanvasScaler::OnEnable() {
  if (Canvas* canvas = gameObject()->GetComponent<Canvas>()) canvas->UpdateLayout();
}

}  // namespace engine
