#include "engine/render/SpriteImage.h"

#include <SDL2/SDL_image.h>

#include "engine/render/TextureCache.h"

namespace engine {

SpriteImage::SpriteImage(std::string name, SDL_Surface* surface)
    : name_(std::move(name)), surface_(surface), id_(TextureCache::NewImageId()) {}

SpriteImage::~SpriteImage() {
  TextureCache::Forget(id_);
  SDL_FreeSurface(surface_);
}

std::shared_ptr<SpriteImage> SpriteImage::Load(const std::string& name, const std::string& path, std::string* error) {
  SDL_Surface* surface = IMG_Load(path.c_str());
  if (surface == nullptr) {
    if (error != nullptr) *error = "cannot read the picture \"" + name + "\" (" + path + "): " + IMG_GetError();
    return nullptr;
  }
  return std::make_shared<SpriteImage>(name, surface);
}

SDL_Texture* SpriteImage::TextureFor(SDL_Renderer* renderer) { return TextureCache::Get(renderer, id_, surface_); }

}  // namespace engine
