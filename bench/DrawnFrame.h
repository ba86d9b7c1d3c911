#pragma once

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <string>

#include "engine/platform/Application.h"
#include "engine/platform/Display.h"

namespace bench {

// Why an accelerated frame benchmark is skipped on a machine that has no accelerated renderer
// where it looked; without a display, SDL's off-screen video driver draws through OpenGL.
inline const char* NO_ACCELERATED_RENDERER =
    "no accelerated renderer on this machine (without a display, run with SDL_VIDEODRIVER=offscreen)";

// Finishes a frame that the engine has just drawn: reads one pixel of it back and presents it.
// An accelerated renderer only queues its drawing, and without the read-back a frame would be
// timed before the graphics card (or the driver's own threads) has drawn it; for the software
// renderer the pixel is there already and costs nothing to read. False, with the benchmark
// skipped, when the pixel cannot be read.
inline bool FinishDrawnFrame(benchmark::State& state, engine::Application& app) {
  SDL_Renderer* renderer = app.display()->renderer();
  const SDL_Rect onePixel{0, 0, 1, 1};
  Uint32 pixel = 0;
  if (SDL_RenderReadPixels(renderer, &onePixel, SDL_PIXELFORMAT_ARGB8888, &pixel, sizeof pixel) != 0) {
    state.SkipWithError((std::string("the drawn pixel cannot be read back: ") + SDL_GetError()).c_str());
    return false;
  }
  benchmark::DoNotOptimize(pixel);
  app.display()->Present();
  return true;
}

}  // namespace bench
