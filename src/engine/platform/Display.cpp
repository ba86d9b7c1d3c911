#include "engine/platform/Display.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

Display* current = nullptr;

bool Fail(std::string* error, const std::string& what) {
  if (error != nullptr) *error = what + ": " + SDL_GetError();
  return false;
}

}  // namespace

Display* Display::Current() { return current; }

bool Display::Init(std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return Fail(error, "cannot start SDL's video");
  ownsVideo_ = true;
  return true;
}

std::unique_ptr<Display> Display::OpenWindow(const WindowOptions& options, std::string* error) {
  std::unique_ptr<Display> display(new Display());
  if (!display->Init(error)) return nullptr;
  display->narrowest_ = options.narrowestAspect;
  display->widest_ = options.widestAspect;
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  display->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      options.width, options.height, flags);
  if (display->window_ == nullptr) return Fail(error, "cannot open the window"), nullptr;
  if (!options.softwareRenderer) {
    Uint32 rendererFlags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    display->renderer_ = SDL_CreateRenderer(display->window_, -1, rendererFlags);
  }
  if (display->renderer_ == nullptr) {
    // No accelerated renderer on this machine (or none wanted): the software one always works.
    display->renderer_ = SDL_CreateRenderer(display->window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (display->renderer_ == nullptr) return Fail(error, "cannot create a renderer"), nullptr;
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(display->renderer_, &info);
  display->accelerated_ = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
  display->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  const char* driver = SDL_GetCurrentVideoDriver();
  Log::Info("Display: ", info.name, display->accelerated_ ? " (accelerated)" : " (software)", " on ",
            driver != nullptr ? driver : "an unknown video driver", display->vsync_ ? ", vsync" : ", frame cap");
  SDL_SetRenderDrawBlendMode(display->renderer_, SDL_BLENDMODE_BLEND);
  display->UpdateLayout();
  current = display.get();
  return display;
}

std::unique_ptr<Display> Display::OpenHeadless(int width, int height, std::string* error) {
  // Headless runs never open a window, whatever the environment says. The hint is taken back
  // once video has started, so that a window opened later in the same process (benchmarks
  // draw both ways) gets the machine's real video driver.
  bool forceDummy = SDL_WasInit(SDL_INIT_VIDEO) == 0;
  if (forceDummy) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  std::unique_ptr<Display> display(new Display());
  bool started = display->Init(error);
  if (forceDummy) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  if (!started) return nullptr;
  display->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (display->surface_ == nullptr) return Fail(error, "cannot create the off-screen picture"), nullptr;
  display->renderer_ = SDL_CreateSoftwareRenderer(display->surface_);
  if (display->renderer_ == nullptr) return Fail(error, "cannot create the software renderer"), nullptr;
  SDL_SetRenderDrawBlendMode(display->renderer_, SDL_BLENDMODE_BLEND);
  display->narrowest_ = 0;
  display->widest_ = 1e9f;
  display->UpdateLayout();
  current = display.get();
  return display;
}

Display::~Display() {
  if (current == this) current = nullptr;
  if (renderer_ != nullptr) {
    TextureCache::Release(renderer_);
    SDL_DestroyRenderer(renderer_);
  }
  if (surface_ != nullptr) SDL_FreeSurface(surface_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

SDL_Rect Display::ScreenArea(int targetWidth, int targetHeight, float narrowest, float widest) {
  int w = std::max(targetWidth, 1);
  int h = std::max(targetHeight, 1);
  float aspect = static_cast<float>(w) / static_cast<float>(h);
  SDL_Rect view{0, 0, w, h};
  if (aspect > widest) {
    view.w = std::max(1, static_cast<int>(static_cast<float>(h) * widest + 0.5f));
  } else if (aspect < narrowest) {
    view.h = std::max(1, static_cast<int>(static_cast<float>(w) / narrowest + 0.5f));
  }
  view.x = (w - view.w) / 2;
  view.y = (h - view.h) / 2;
  return view;
}

bool Display::UpdateLayout() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  SDL_Rect view = ScreenArea(w, h, narrowest_, widest_);
  bool changed = view.w != viewport_.w || view.h != viewport_.h;
  viewport_ = view;
  Screen::SetSize(view.w, view.h);
  return changed;
}

void Display::ToggleFullscreen() {
  if (window_ == nullptr) return;
  SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  UpdateLayout();
}

bool Display::fullscreen() const {
  return window_ != nullptr && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Display::BeginFrame(Color background) {
  auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
  SDL_RenderSetViewport(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  if (viewport_.x == 0 && viewport_.y == 0 && viewport_.w == width && viewport_.h == height) {
    // No bars: the background is all there is to clear to, in one pass over the screen.
    SDL_SetRenderDrawColor(renderer_, byte(background.r), byte(background.g), byte(background.b), 255);
    SDL_RenderClear(renderer_);
    return;
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderSetViewport(renderer_, &viewport_);
  SDL_SetRenderDrawColor(renderer_, byte(background.r), byte(background.g), byte(background.b), 255);
  SDL_Rect all{0, 0, viewport_.w, viewport_.h};
  // The background is opaque, so it is written rather than blended: the software renderer
  // would otherwise blend every pixel of the screen only to replace it.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_RenderFillRect(renderer_, &all);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void Display::Present() {
  if (window_ != nullptr) SDL_RenderPresent(renderer_);
}

Vec2 Display::WindowToScreen(float x, float y) const {
  float scaleX = 1, scaleY = 1;
  if (window_ != nullptr) {
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    scaleX = static_cast<float>(ow) / static_cast<float>(std::max(ww, 1));
    scaleY = static_cast<float>(oh) / static_cast<float>(std::max(wh, 1));
  }
  float px = x * scaleX - static_cast<float>(viewport_.x);
  float py = y * scaleY - static_cast<float>(viewport_.y);
  return {px, static_cast<float>(viewport_.h) - py};
}

Vec2 Display::NormalizedToScreen(float x, float y) const {
  int ow = 1, oh = 1;
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  float px = x * static_cast<float>(ow) - static_cast<float>(viewport_.x);
  float py = y * static_cast<float>(oh) - static_cast<float>(viewport_.y);
  return {px, static_cast<float>(viewport_.h) - py};
}

SDL_Rect Display::ScreenToWindowRect(Rect r) const {
  float scaleX = 1, scaleY = 1;
  if (window_ != nullptr) {
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    scaleX = static_cast<float>(std::max(ww, 1)) / static_cast<float>(std::max(ow, 1));
    scaleY = static_cast<float>(std::max(wh, 1)) / static_cast<float>(std::max(oh, 1));
  }
  float top = static_cast<float>(viewport_.h) - (r.y + r.height);
  return {static_cast<int>((r.x + static_cast<float>(viewport_.x)) * scaleX),
          static_cast<int>((top + static_cast<float>(viewport_.y)) * scaleY), static_cast<int>(r.width * scaleX),
          static_cast<int>(r.height * scaleY)};
}

}  // namespace engine
