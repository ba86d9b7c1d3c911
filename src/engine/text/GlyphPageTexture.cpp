#include "engine/text/GlyphPageTexture.h"

#include "engine/render/TextureCache.h"
#include "engine/text/GlyphAtlas.h"

namespace engine {

GlyphPageTexture::GlyphPageTexture(GlyphAtlas& atlas, int page) : atlas_(atlas), page_(page) {}

GlyphPageTexture::~GlyphPageTexture() {
  if (imageId_ != 0) TextureCache::Forget(imageId_);
}

SDL_Texture* GlyphPageTexture::TextureFor(SDL_Renderer* renderer) {
  // A page that gained glyphs is a new picture: the old textures go and the next draw on each
  // renderer uploads the page as it is now.
  if (imageId_ == 0 || uploadedVersion_ != atlas_.PageVersion(page_)) {
    if (imageId_ != 0) TextureCache::Forget(imageId_);
    imageId_ = TextureCache::NewImageId();
    uploadedVersion_ = atlas_.PageVersion(page_);
  }
  return TextureCache::Get(renderer, imageId_, atlas_.Page(page_));
}

SDL_Surface* GlyphPageTexture::SourcePixels(std::uint64_t* id) {
  *id = imageId_;
  return imageId_ != 0 ? atlas_.Page(page_) : nullptr;
}

}  // namespace engine
