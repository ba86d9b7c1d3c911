#pragma once

#include <SDL2/SDL.h>

#include "engine/Math.h"
#include "engine/render/DrawList.h"

namespace engine {

// Draws one frame of everything loaded: the world through the main camera (sorted as
// WorldRenderer says, masks applied), then the canvases back to front (CanvasDrawOrder).
// Building the draw list needs no renderer, so headless layout and tests can inspect it.
class SceneRenderer {
 public:
  // Lays out the canvases for the current screen and collects the frame's drawing.
  void Build();
  // Builds and draws into the renderer's current screen area.
  // `target` is the picture a software renderer draws into, when there is one (DrawList::Execute).
  void Render(SDL_Renderer* renderer, SDL_Surface* target = nullptr);
  // The main camera's background, or black without a camera.
  static Color Background();

  const DrawList& drawList() const { return list_; }

 private:
  void BuildWorld();
  void BuildCanvases();

  DrawList list_;
};

}  // namespace engine
