#pragma once

#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "engine/Math.h"

namespace engine {

struct WindowOptions {
  // The window's title bar; the game names itself.
  std::string title;
  // The window's size in desktop points; the game is laid out for a portrait screen.
  int width = 540;
  int height = 960;
  bool fullscreen = false;
  bool vsync = true;
  // Skips the accelerated renderer even where there is one.
  bool softwareRenderer = false;
  // The screen keeps an aspect ratio (width / height) between these; a window of another
  // shape shows black bars. The defaults span tall phones to tablets held upright.
  float narrowestAspect = 9.f / 21.f;
  float widestAspect = 3.f / 4.f;
};

// Where the game draws: a resizable window with SDL's renderer (accelerated when there is
// one, software otherwise), or a headless off-screen picture of a fixed size drawn by the
// software renderer under SDL's dummy video driver. Both keep Screen's size up to date, so
// layout is identical in both. Current() is the display the game draws into.
class Display {
 public:
  static std::unique_ptr<Display> OpenWindow(const WindowOptions& options, std::string* error);
  static std::unique_ptr<Display> OpenHeadless(int width, int height, std::string* error);
  static Display* Current();

  ~Display();
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  SDL_Renderer* renderer() const { return renderer_; }
  SDL_Window* window() const { return window_; }
  bool headless() const { return window_ == nullptr; }
  // The picture a headless display's software renderer draws into; null for a window, whose
  // picture belongs to SDL.
  SDL_Surface* drawnPicture() const { return surface_; }
  bool accelerated() const { return accelerated_; }
  bool vsync() const { return vsync_; }

  // Recomputes the screen area inside the window after a resize (letterboxing) and sets
  // Screen's size; returns whether the size changed.
  bool UpdateLayout();
  // The screen area inside a render target of that size, in target pixels (y down): the
  // whole target when its shape lies between the narrowest and widest aspect, else the
  // largest centred area of the nearest allowed shape, with black bars beside or above it.
  static SDL_Rect ScreenArea(int targetWidth, int targetHeight, float narrowest, float widest);
  void ToggleFullscreen();
  bool fullscreen() const;

  // Clears the whole target and points drawing at the screen area.
  void BeginFrame(Color background);
  void Present();

  // A window position (desktop points, y down) as a screen point (pixels, y up). Positions
  // in the black bars fall outside the screen.
  Vec2 WindowToScreen(float x, float y) const;
  // A position given as a fraction of the window (touch events) as a screen point.
  Vec2 NormalizedToScreen(float x, float y) const;
  // A screen rectangle in window points (for placing the text input method's window).
  SDL_Rect ScreenToWindowRect(Rect screenRect) const;
  // The screen area inside the render target, in target pixels (y down).
  const SDL_Rect& viewport() const { return viewport_; }

 private:
  Display() = default;
  bool Init(std::string* error);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  SDL_Rect viewport_{};
  float narrowest_ = 9.f / 21.f;
  float widest_ = 3.f / 4.f;
  bool accelerated_ = false;
  bool vsync_ = false;
  bool ownsVideo_ = false;
};

}  // namespace engine
