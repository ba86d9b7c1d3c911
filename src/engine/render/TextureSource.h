#pragma once

#include <SDL2/SDL.h>

namespace engine {

// Anything a draw command can take its pixels from: sprite images, and later the text
// engine's glyph atlases. A source makes its texture for a renderer on first use (through
// TextureCache or a cache of its own) and returns null when it has nothing to show.
class TextureSource {
 public:
  virtual ~TextureSource() = default;
  virtual SDL_Texture* TextureFor(SDL_Renderer* renderer) = 0;
};

}  // namespace engine
