#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/text/FontLibrary.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/GlyphPageTexture.h"
#include "engine/text/TextLayoutCache.h"
#include "engine/text/TextLayouter.h"
#include "engine/text/TtfSession.h"

namespace engine {

// The text engine's shared pieces for everything that shows text in the game: one font
// library over the font-set asset, one layouter with its layout cache, and one glyph atlas
// whose pages draw commands use as textures. Texts on canvases and text meshes in the world
// share them, so a glyph is rasterised once however many texts show it.
class TextSystem {
 public:
  // The font-set asset, relative to the assets folder.
  static constexpr const char* FONT_SET_ASSET = "fonts/FontSet.json";

  // The shared system, made on first use from the font set of the current assets folder.
  static TextSystem& Get();
  // Drops the shared system; the next Get() loads the font set again (after the assets folder
  // changed, or to release the fonts).
  static void Reset();

  explicit TextSystem(const FontSet& fonts);
  TextSystem(const TextSystem&) = delete;
  TextSystem& operator=(const TextSystem&) = delete;

  FontLibrary& fonts() { return fonts_; }
  TextLayouter& layouter() { return layouter_; }
  TextLayoutCache& layouts() { return layouts_; }
  GlyphAtlas& atlas() { return atlas_; }
  // The texture source of an atlas page.
  TextureSource* PageTexture(int page);

 private:
  // Declared first so that SDL_ttf is up before the fonts open and down after they close.
  TtfSession session_;
  FontLibrary fonts_;
  TextLayouter layouter_;
  TextLayoutCache layouts_;
  GlyphAtlas atlas_;
  std::vector<std::unique_ptr<GlyphPageTexture>> pages_;
};

}  // namespace engine
