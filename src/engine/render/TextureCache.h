#pragma once

#include <SDL2/SDL.h>

#include <cstdint>

namespace engine {

// The textures made from images, one set per renderer: a picture is uploaded to a renderer
// the first time it is drawn there and kept until the image is dropped or the renderer
// closes. Images are named by an id that is never reused, so a freed image's slot can never
// be mistaken for a new one.
class TextureCache {
 public:
  static SDL_Texture* Get(SDL_Renderer* renderer, std::uint64_t imageId, SDL_Surface* surface);
  static void Forget(std::uint64_t imageId);
  // Destroys every texture made for the renderer; the display calls it before closing it.
  static void Release(SDL_Renderer* renderer);
  static std::uint64_t NewImageId();
  static size_t TextureCount(SDL_Renderer* renderer);
};

}  // namespace engine
