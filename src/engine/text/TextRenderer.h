#pragma once

#include <SDL2/SDL_pixels.h>
#include <SDL2/SDL_render.h>

#include <cstdint>
#include <vector>

#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextMesh.h"

namespace engine {

// Draws laid-out texts on one SDL renderer: glyphs come from the atlas (rasterised once),
// atlas pages become textures that are refreshed only when glyphs were added, and each text
// is drawn with SDL_RenderGeometry, one call per atlas page it uses, so moved and turned
// characters cost nothing extra. Works on every renderer SDL has, the software renderer on
// a plain surface included (headless screenshots and tests).
class TextRenderer {
 public:
  // The renderer and the atlas must outlive this object.
  TextRenderer(SDL_Renderer* renderer, GlyphAtlas& atlas);
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // Draws the layout with `transform` from text coordinates to the renderer's pixels. Each
  // character's colour is multiplied by `tint` (the text component's colour and alpha); the
  // hook, when given, adjusts each character first. False when the renderer refused to draw.
  bool Draw(const TextLayout& layout, const TextTransform& transform,
            SDL_Color tint = SDL_Color{255, 255, 255, 255}, const VertexHook& hook = {});

 private:
  struct PageTexture {
    SDL_Texture* texture = nullptr;
    std::uint64_t version = 0;
  };
  struct Batch {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
  };

  SDL_Texture* Texture(int page);

  SDL_Renderer* renderer_;
  GlyphAtlas& atlas_;
  std::vector<PageTexture> textures_;
  // Kept between draws so that drawing does not allocate once the buffers have grown.
  std::vector<CharacterQuad> quads_;
  std::vector<Batch> batches_;
};

}  // namespace engine
