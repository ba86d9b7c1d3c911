/*
 * Draws a layout in two passes: it first sorts the characters into one vertex batch per atlas
 * page, then submits each batch that has content with the texture of its page. Textures are
 * created when a page is first drawn and uploaded again when the page's version has changed.
 * Characters are therefore painted page by page, and in layout order only within a page.
 */
#include "engine/text/TextRenderer.h"

#include <cassert>

#include "engine/Log.h"

namespace engine {

TextRenderer::TextRenderer(SDL_Renderer* renderer, GlyphAtlas& atlas) : renderer_(renderer), atlas_(atlas) {
  assert(renderer_ != nullptr);
}

// Runs while the renderer still exists, because destroying an SDL renderer also frees its
// textures.
TextRenderer::~TextRenderer() {
  for (PageTexture& page : textures_) {
    if (page.texture != nullptr) {
      SDL_DestroyTexture(page.texture);
    }
  }
}

SDL_Texture* TextRenderer::Texture(int page) {
  if (int(textures_.size()) <= page) {
    textures_.resize(std::size_t(page) + 1);
  }
  PageTexture& texture = textures_[std::size_t(page)];
  SDL_Surface* surface = atlas_.Page(page);
  if (texture.texture == nullptr) {
    texture.texture = SDL_CreateTexture(renderer_, surface->format->format, SDL_TEXTUREACCESS_STATIC,
                                        surface->w, surface->h);
    if (texture.texture == nullptr) {
      Log::Error("TextRenderer: cannot create a glyph texture: ", SDL_GetError());
      return nullptr;
    }
    SDL_SetTextureBlendMode(texture.texture, SDL_BLENDMODE_BLEND);
    // A new texture has no defined pixels yet; resetting the version makes the comparison below
    // upload them once the page has any version other than 0.
    texture.version = 0;
  }
  if (texture.version != atlas_.PageVersion(page)) {
    SDL_UpdateTexture(texture.texture, nullptr, surface->pixels, surface->pitch);
    texture.version = atlas_.PageVersion(page);
  }
  return texture.texture;
}

bool TextRenderer::Draw(const TextLayout& layout, const TextTransform& transform, SDL_Color tint,
                        const VertexHook& hook) {
  // The quads are rebuilt from the layout on every draw, so what a hook changes does not build up
  // from frame to frame.
  TextMesh::Build(layout, hook, quads_);
  // Batches of pages this text does not use stay in place but empty, and the second pass skips
  // them.
  for (Batch& batch : batches_) {
    batch.vertices.clear();
    batch.indices.clear();
  }
  for (const CharacterQuad& quad : quads_) {
    const AtlasGlyph* glyph = atlas_.Find(quad.glyph);
    // A character without an atlas glyph is left out and does not make the draw count as failed.
    if (glyph == nullptr) {
      continue;
    }
    if (int(batches_.size()) <= glyph->page) {
      batches_.resize(std::size_t(glyph->page) + 1);
    }
    Batch& batch = batches_[std::size_t(glyph->page)];
    const SDL_Surface* page = atlas_.Page(glyph->page);
    // A glyph at x = 64 and 32 wide on a page 256 wide spans u from 0.25 to 0.375.
    const float u0 = float(glyph->rect.x) / float(page->w);
    const float v0 = float(glyph->rect.y) / float(page->h);
    const float u1 = float(glyph->rect.x + glyph->rect.w) / float(page->w);
    const float v1 = float(glyph->rect.y + glyph->rect.h) / float(page->h);
    const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    // A tint of 255 leaves a channel as it is; 200 tinted by 128 gives 100. The product is
    // computed as int, so it does not overflow Uint8 before the division.
    const SDL_Color color{Uint8(quad.color.r * tint.r / 255), Uint8(quad.color.g * tint.g / 255),
                          Uint8(quad.color.b * tint.b / 255), Uint8(quad.color.a * tint.a / 255)};
    const int first = int(batch.vertices.size());
    for (int corner = 0; corner < 4; ++corner) {
      batch.vertices.push_back(SDL_Vertex{transform.Apply(quad.corners[corner]), color, uv[corner]});
    }
    // Two triangles sharing the diagonal from top left to bottom right. Indices count within the
    // batch, so its second quad uses 4, 5, 6, 4, 6, 7.
    for (int index : {0, 1, 2, 0, 2, 3}) {
      batch.indices.push_back(first + index);
    }
  }
  bool drawn = true;
  for (int page = 0; page < int(batches_.size()); ++page) {
    const Batch& batch = batches_[std::size_t(page)];
    if (batch.indices.empty()) {
      continue;
    }
    SDL_Texture* texture = Texture(page);
    if (texture == nullptr ||
        SDL_RenderGeometry(renderer_, texture, batch.vertices.data(), int(batch.vertices.size()),
                           batch.indices.data(), int(batch.indices.size())) != 0) {
      // A page that fails is remembered, but the remaining pages are still drawn.
      drawn = false;
    }
  }
  return drawn;
}

}  // namespace engine
