/*
 * Draws laid-out text into a surface in memory and reads the pixels back to see where ink landed.
 * Each test takes a layout from the layouter, clears the target if it inspects pixels, draws, and
 * counts lit pixels in the boxes its quads predict. The glyph atlas also counts rasterised glyphs,
 * which shows whether redrawing reuses them.
 */
#include "engine/text/TextRenderer.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/text/TextLayouter.h"
#include "engine/text/TtfSession.h"

namespace engine {
namespace {

// Draws on the software renderer into a plain surface, as headless screenshots do.
class TextRendererTest : public ::testing::Test {
 protected:
  static constexpr int WIDTH = 320;
  static constexpr int HEIGHT = 160;

  void SetUp() override {
    target = SDL_CreateRGBSurfaceWithFormat(0, WIDTH, HEIGHT, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(target, nullptr);
    renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    textRenderer = std::make_unique<TextRenderer>(renderer, atlas);
    settings.font = "NotoSansJP";
    settings.size = 40;
  }
  // The text renderer was built on the SDL renderer and so goes before it, and the surface goes
  // last because the SDL renderer draws into it.
  void TearDown() override {
    textRenderer.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
  }

  void Clear() {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
  }

  Uint32 Pixel(int x, int y) const {
    // The pitch is in bytes and a pixel takes four, hence the division. Nothing checks the
    // coordinates here; callers keep them inside the target.
    return static_cast<const Uint32*>(target->pixels)[y * target->pitch / 4 + x];
  }

  // Pixels in the box that are not the black background.
  int Lit(float left, float top, float width, float height) const {
    int lit = 0;
    for (int y = std::max(0, int(top)); y < std::min(HEIGHT, int(top + height)); ++y) {
      for (int x = std::max(0, int(left)); x < std::min(WIDTH, int(left + width)); ++x) {
        lit += (Pixel(x, y) & 0x00FFFFFF) != 0 ? 1 : 0;
      }
    }
    return lit;
  }

  // Members are destroyed in reverse order, so the font library goes before the session it depends
  // on.
  TtfSession session;
  FontLibrary fonts{FontSet::Load(EGO_ASSET_DIR "/fonts/FontSet.json", EGO_ASSET_DIR)};
  TextLayouter layouter{fonts};
  GlyphAtlas atlas{fonts};
  SDL_Surface* target = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<TextRenderer> textRenderer;
  TextSettings settings;
};

TEST_F(TextRendererTest, GlyphsAreDrawnUnderTheirQuadsAndNowhereElse) {
  const TextLayout layout = layouter.Layout("<color=#FF4040>読</color>書 Ag", settings);
  const float originX = 20.0f;
  const float originY = 30.0f;
  Clear();
  ASSERT_TRUE(textRenderer->Draw(layout, TextTransform::Translation(originX, originY)));
  // The sum can match the total only if no lit pixel falls outside the quads and none is counted
  // twice where quads overlap.
  int inside = 0;
  for (const TextQuad& quad : layout.quads) {
    const int lit = Lit(originX + quad.x, originY + quad.y, quad.width, quad.height);
    EXPECT_GT(lit, int(quad.width * quad.height) / 10) << char(quad.character);
    inside += lit;
  }
  EXPECT_EQ(Lit(0, 0, WIDTH, HEIGHT), inside) << "pixels drawn outside every quad";

  // The tagged character keeps its red; the others stay white.
  const TextQuad& red = layout.quads[0];
  int redder = 0;
  for (int y = int(originY + red.y); y < int(originY + red.y + red.height); ++y) {
    for (int x = int(originX + red.x); x < int(originX + red.x + red.width); ++x) {
      const Uint32 pixel = Pixel(x, y);
      // ARGB8888 keeps red in bits 16 to 23 and green in bits 8 to 15. White ink has both equal at
      // any coverage, while full #FF4040 differs by 255 - 64 = 191, so the margin of 64 also
      // accepts partly covered edges.
      redder += ((pixel >> 16) & 0xFF) > ((pixel >> 8) & 0xFF) + 64 ? 1 : 0;
    }
  }
  EXPECT_GT(redder, 20);
}

TEST_F(TextRendererTest, AnUnchangedTextIsRasterisedOnce) {
  const TextLayout layout = layouter.Layout("こんにちは", settings);
  textRenderer->Draw(layout, TextTransform{});
  const int rasterised = atlas.RasterisedCount();
  // The five characters are all different, so each needs one rasterised glyph. Moving the text by
  // whole pixels in the loop must find all of them in the atlas.
  EXPECT_EQ(rasterised, 5);
  for (int frame = 0; frame < 3; ++frame) {
    Clear();
    textRenderer->Draw(layout, TextTransform::Translation(float(frame), 0.0f));
  }
  EXPECT_EQ(atlas.RasterisedCount(), rasterised);
}

TEST_F(TextRendererTest, TheVertexHookMovesWhatIsDrawn) {
  const TextLayout layout = layouter.Layout("本", settings);
  const TextQuad& quad = layout.quads.at(0);
  Clear();
  textRenderer->Draw(layout, TextTransform::Translation(10.0f, 10.0f), SDL_Color{255, 255, 255, 255},
                     [](CharacterQuad& character) { character.Move(150.0f, 60.0f); });
  // The hook's offset adds to the translation, 10 + 150 and 10 + 60, so the ink belongs at (160,
  // 70) and the old place has to stay black.
  EXPECT_EQ(Lit(10.0f + quad.x, 10.0f + quad.y, quad.width, quad.height), 0);
  EXPECT_GT(Lit(160.0f + quad.x, 70.0f + quad.y, quad.width, quad.height), int(quad.width * quad.height) / 10);
}

}  // namespace
}  // namespace engine
