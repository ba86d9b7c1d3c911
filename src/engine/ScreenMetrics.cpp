#include "engine/ScreenMetrics.h"

#include <SDL.h>

namespace engine {
namespace {

std::optional<double>& DpiOverride() {
  static std::optional<double> dpi;
  return dpi;
}

}  // namespace

double ScreenMetrics::Dpi() {
  if (DpiOverride()) return *DpiOverride();
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return 0;
  float diagonal = 0;
  if (SDL_GetDisplayDPI(0, &diagonal, nullptr, nullptr) != 0) return 0;
  return diagonal > 0 ? diagonal : 0;
}

void ScreenMetrics::OverrideDpi(std::optional<double> dpi) { DpiOverride() = dpi; }

}  // namespace engine
