#include "engine/text/GlyphAtlas.h"

#include <SDL2/SDL_surface.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <string>

#include "engine/Log.h"

namespace engine {

namespace {

// Transparent pixels between glyphs, so that filtering at a quad's edge never picks up a
// neighbour.
constexpr int GAP = 1;
// Transparent white, so that filtering at glyph edges does not darken them.
constexpr Uint32 CLEAR = 0x00FFFFFF;

std::string CodeName(char32_t codePoint) {
  char name[16];
  SDL_snprintf(name, sizeof(name), "U+%04X", unsigned(codePoint));
  return name;
}

}  // namespace

GlyphAtlas::GlyphAtlas(FontLibrary& fonts) : fonts_(fonts) {}

GlyphAtlas::~GlyphAtlas() {
  for (PageState& page : pages_) {
    SDL_FreeSurface(page.surface);
  }
}

int GlyphAtlas::AddPage(int width, int height) {
  PageState page;
  page.surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (page.surface == nullptr) {
    Log::Error("GlyphAtlas: cannot create a ", width, "x", height, " page: ", SDL_GetError());
    return -1;
  }
  SDL_FillRect(page.surface, nullptr, CLEAR);
  pages_.push_back(page);
  return PageCount() - 1;
}

AtlasGlyph GlyphAtlas::Place(int width, int height) {
  if (width + GAP > PAGE_SIZE || height + GAP > PAGE_SIZE) {
    return AtlasGlyph{AddPage(width, height), SDL_Rect{0, 0, width, height}};
  }
  if (packing_ >= 0 && pages_[std::size_t(packing_)].cursorX + width > PAGE_SIZE) {
    PageState& page = pages_[std::size_t(packing_)];
    page.shelfY += page.shelfHeight + GAP;
    page.shelfHeight = 0;
    page.cursorX = 0;
  }
  if (packing_ < 0 || pages_[std::size_t(packing_)].shelfY + height > PAGE_SIZE) {
    packing_ = AddPage(PAGE_SIZE, PAGE_SIZE);
    if (packing_ < 0) {
      return AtlasGlyph{-1, {}};
    }
  }
  PageState& page = pages_[std::size_t(packing_)];
  const AtlasGlyph place{packing_, SDL_Rect{page.cursorX, page.shelfY, width, height}};
  page.cursorX += width + GAP;
  page.shelfHeight = std::max(page.shelfHeight, height);
  return place;
}

const AtlasGlyph* GlyphAtlas::Find(const GlyphRef& glyph) {
  auto known = index_.find(glyph);
  if (known != index_.end()) {
    return known->second;
  }
  const AtlasGlyph* found = nullptr;
  TTF_Font* ttf = fonts_.Open(glyph.font, glyph.size);
  const GlyphMetrics& metrics = fonts_.Glyph(glyph);
  const int width = metrics.maxX - metrics.minX + 2 * GLYPH_PADDING;
  const int height = metrics.maxY - metrics.minY + 2 * GLYPH_PADDING;
  if (ttf != nullptr && width > 2 * GLYPH_PADDING && height > 2 * GLYPH_PADDING) {
    SDL_Surface* image = TTF_RenderGlyph32_Blended(ttf, glyph.codePoint, SDL_Color{255, 255, 255, 255});
    if (image == nullptr) {
      Log::Warning("GlyphAtlas: cannot rasterise ", CodeName(glyph.codePoint), " of font '", fonts_.Name(glyph.font), "' at ", glyph.size, " px: ", TTF_GetError());
    } else {
      ++rasterised_;
      AtlasGlyph place = Place(width, height);
      if (place.page >= 0) {
        // SDL_ttf draws a glyph with the pen at the image's left edge and the line's top at
        // its top edge, moved right and down by whatever pokes out left of the pen or above
        // the ascent. The metric box therefore starts here in the image:
        const int ascent = TTF_FontAscent(ttf);
        SDL_Rect source{std::max(0, metrics.minX) - GLYPH_PADDING,
                        std::max(0, ascent - metrics.maxY) - GLYPH_PADDING, width, height};
        SDL_Rect target = place.rect;
        SDL_SetSurfaceBlendMode(image, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(image, &source, pages_[std::size_t(place.page)].surface, &target);
        ++pages_[std::size_t(place.page)].version;
        glyphs_.push_back(place);
        found = &glyphs_.back();
      }
      SDL_FreeSurface(image);
    }
  }
  index_.emplace(glyph, found);
  return found;
}

}  // namespace engine
