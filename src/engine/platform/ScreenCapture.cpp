#include "engine/platform/ScreenCapture.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <utility>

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
    // The picture has the area's size truncated to whole pixels, less what lies off the
    // screen, so that a target whose corners fall between pixels keeps its own size.
    float x = area->x, y = area->y, width = area->width, height = area->height;
    if (x < 0) width += std::exchange(x, 0.f);
    if (y < 0) height += std::exchange(y, 0.f);
    width = std::min(width, static_cast<float>(view.w) - x);
    height = std::min(height, static_cast<float>(view.h) - y);
    if (width < 1 || height < 1) return picture;
    int w = static_cast<int>(width), h = static_cast<int>(height);
    r = {static_cast<int>(x), view.h - static_cast<int>(y) - h, w, h};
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
