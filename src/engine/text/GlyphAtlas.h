#pragma once

#include <SDL2/SDL_rect.h>

#include <cstdint>
#include <deque>
#include <unordered_map>
#include <vector>

#include "engine/text/FontLibrary.h"

struct SDL_Surface;

namespace engine {

// Where a rasterised glyph lies: a page of the atlas and a rectangle on it. The rectangle
// covers the glyph's metric box grown by GLYPH_PADDING, the same box as the layout's quad.
struct AtlasGlyph {
  int page = 0;
  SDL_Rect rect{0, 0, 0, 0};
};

// Glyph images, rasterised once per (font, size, code point) in white with their coverage in
// alpha, packed in rows onto pages of a fixed size (a glyph larger than a page gets a page of
// its own). Drawing tints them through vertex colours. The atlas never evicts: a game shows a
// bounded set of characters at a bounded set of sizes.
class GlyphAtlas {
 public:
  static constexpr int PAGE_SIZE = 1024;

  explicit GlyphAtlas(FontLibrary& fonts);
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  // The glyph's place, rasterising it on first use; null when it has no image (the font
  // cannot be opened or the glyph is blank).
  const AtlasGlyph* Find(const GlyphRef& glyph);

  int PageCount() const { return int(pages_.size()); }
  SDL_Surface* Page(int page) const { return pages_[std::size_t(page)].surface; }
  // Grows whenever glyphs are added to the page, so that textures know to refresh.
  std::uint64_t PageVersion(int page) const { return pages_[std::size_t(page)].version; }
  // How many glyphs were rasterised so far; a text that does not change adds none per frame.
  int RasterisedCount() const { return rasterised_; }

 private:
  struct PageState {
    SDL_Surface* surface = nullptr;
    std::uint64_t version = 0;
    int shelfY = 0;
    int shelfHeight = 0;
    int cursorX = 0;
  };

  int AddPage(int width, int height);
  AtlasGlyph Place(int width, int height);

  FontLibrary& fonts_;
  std::vector<PageState> pages_;
  // Glyphs without an image map to null, so they are not rasterised again.
  std::unordered_map<GlyphRef, const AtlasGlyph*, GlyphRefHash> index_;
  std::deque<AtlasGlyph> glyphs_;
  // The page that new glyphs are packed onto; pages of single large glyphs are never it.
  int packing_ = -1;
  int rasterised_ = 0;
};

}  // namespace engine
