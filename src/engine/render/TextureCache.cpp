#include "engine/render/TextureCache.h"

#include <map>

#include "engine/Log.h"

namespace engine {
namespace {

std::map<SDL_Renderer*, std::map<std::uint64_t, SDL_Texture*>>& Caches() {
  static std::map<SDL_Renderer*, std::map<std::uint64_t, SDL_Texture*>> caches;
  return caches;
}

}  // namespace

SDL_Texture* TextureCache::Get(SDL_Renderer* renderer, std::uint64_t imageId, SDL_Surface* surface) {
  auto& cache = Caches()[renderer];
  auto it = cache.find(imageId);
  if (it != cache.end()) return it->second;
  SDL_Texture* texture = surface != nullptr ? SDL_CreateTextureFromSurface(renderer, surface) : nullptr;
  if (texture == nullptr) {
    Log::Error("TextureCache: cannot upload an image to the renderer: ", SDL_GetError());
  } else {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  }
  // A failed upload is remembered as null so that it is reported once, not every frame.
  cache[imageId] = texture;
  return texture;
}

void TextureCache::Forget(std::uint64_t imageId) {
  for (auto& [renderer, cache] : Caches()) {
    auto it = cache.find(imageId);
    if (it == cache.end()) continue;
    if (it->second != nullptr) SDL_DestroyTexture(it->second);
    cache.erase(it);
  }
}

void TextureCache::Release(SDL_Renderer* renderer) {
  auto it = Caches().find(renderer);
  if (it == Caches().end()) return;
  for (auto& [id, texture] : it->second)
    if (texture != nullptr) SDL_DestroyTexture(texture);
  Caches().erase(it);
}

std::uint64_t TextureCache::NewImageId() {
  static std::uint64_t next = 1;
  return next++;
}

size_t TextureCache::TextureCount(SDL_Renderer* renderer) {
  auto it = Caches().find(renderer);
  return it == Caches().end() ? 0 : it->second.size();
}

}  // namespace engine
