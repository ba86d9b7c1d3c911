#pragma once

#include <cstdint>

#include "engine/render/TextureSource.h"

namespace engine {

class GlyphAtlas;

// One page of a glyph atlas as something draw commands take their pixels from. The page
// grows as texts need new glyphs; its texture is made again, through the texture cache, only
// when the page changed since it was last uploaded, so an unchanged text costs no upload.
class GlyphPageTexture : public TextureSource {
 public:
  GlyphPageTexture(GlyphAtlas& atlas, int page);
  ~GlyphPageTexture() override;
  GlyphPageTexture(const GlyphPageTexture&) = delete;
  GlyphPageTexture& operator=(const GlyphPageTexture&) = delete;

  SDL_Texture* TextureFor(SDL_Renderer* renderer) override;
  // The page's pixels under the id of its latest upload (TextureFor uploads it anew, under a new
  // id, once it has gained glyphs).
  SDL_Surface* SourcePixels(std::uint64_t* id) override;

 private:
  GlyphAtlas& atlas_;
  int page_;
  std::uint64_t imageId_ = 0;
  std::uint64_t uploadedVersion_ = 0;
};

}  // namespace engine
