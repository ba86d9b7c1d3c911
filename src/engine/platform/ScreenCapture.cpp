#include "engine/platform/ScreenCapture.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/platform/Display.h"

namespace engine {

Picture ScreenCapture::Capture(std::optional<Rect> area) {
  Picture picture;
  Display* display = Display::Current();
  if (display == nullptr) {
    Log::Error("ScreenCapture: no display to capture");
    return picture;
  }
  const SDL_Rect& view = display->viewport();
  SDL_Rect r{0, 0, view.w, view.h};
  if (area) {
    int x0 = std::clamp(static_cast<int>(std::floor(area->x)), 0, view.w);
    int x1 = std::clamp(static_cast<int>(std::ceil(area->x + area->width)), 0, view.w);
    int top = std::clamp(static_cast<int>(std::floor(static_cast<float>(view.h) - (area->y + area->height))), 0, view.h);
    int bottom = std::clamp(static_cast<int>(std::ceil(static_cast<float>(view.h) - area->y)), 0, view.h);
    r = {x0, top, x1 - x0, bottom - top};
  }
  if (r.w <= 0 || r.h <= 0) return picture;
  picture.width = r.w;
  picture.height = r.h;
  picture.pixels.resize(static_cast<size_t>(r.w) * r.h * 3);
  SDL_RenderSetViewport(display->renderer(), &view);
  if (SDL_RenderReadPixels(display->renderer(), &r, SDL_PIXELFORMAT_RGB24, picture.pixels.data(), r.w * 3) != 0) {
    Log::Error("ScreenCapture: cannot read the screen: ", SDL_GetError());
    return {};
  }
  return picture;
}

}  // namespace engine
