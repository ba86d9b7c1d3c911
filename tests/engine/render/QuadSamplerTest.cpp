// The software renderer's quads drawn by the sampler must look exactly as SDL draws them: every
// case here is drawn both ways over the same noisy background and compared byte for byte.
#include "engine/render/QuadSampler.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/SpriteImage.h"
#include "engine/render/TextureCache.h"

namespace {

using engine::QuadSampler;

constexpr int WIDTH = 96;
constexpr int HEIGHT = 72;

// Fills a picture with noise whose alpha is often fully clear or fully opaque, as a sprite's is.
void FillWithNoise(SDL_Surface* surface, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int y = 0; y < surface->h; ++y) {
    auto* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
    for (int x = 0; x < surface->w * surface->format->BytesPerPixel; ++x) row[x] = static_cast<Uint8>(byte(random));
    if (surface->format->Amask == 0) continue;
    for (int x = 0; x < surface->w; ++x) {
      Uint8 r, g, b, a;
      Uint32 pixel = 0;
      std::memcpy(&pixel, row + 4 * x, 4);
      SDL_GetRGBA(pixel, surface->format, &r, &g, &b, &a);
      const int kind = byte(random) % 3;
      a = kind == 0 ? 0 : kind == 1 ? 255 : a;
      pixel = SDL_MapRGBA(surface->format, r, g, b, a);
      std::memcpy(row + 4 * x, &pixel, 4);
    }
  }
}

struct Picture {
  Uint32 format;
  int width, height;
};

// One rectangle of a picture drawn by SDL's software renderer, and whether the sampler is meant
// to draw it itself.
struct Case {
  std::string name;
  Picture picture;
  SDL_Rect area;
  SDL_Rect screen;
  SDL_Color color;
  SDL_BlendMode blend;
  // The clip (none when empty), as SDL_RenderSetClipRect takes it.
  SDL_Rect clip;
  bool sampled;
};

class QuadSamplerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    background_ = SDL_CreateRGBSurfaceWithFormat(0, WIDTH, HEIGHT, 32, SDL_PIXELFORMAT_ARGB8888);
    target_ = SDL_CreateRGBSurfaceWithFormat(0, WIDTH, HEIGHT, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(background_, nullptr);
    ASSERT_NE(target_, nullptr);
    FillWithNoise(background_, 7);
    renderer_ = SDL_CreateSoftwareRenderer(target_);
    ASSERT_NE(renderer_, nullptr) << SDL_GetError();
  }
  void TearDown() override {
    engine::TextureCache::Release(renderer_);
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(target_);
    SDL_FreeSurface(background_);
  }
  void Restart() {
    std::memcpy(target_->pixels, background_->pixels, static_cast<size_t>(target_->pitch) * HEIGHT);
  }
  // The first byte where the target differs from `expected`, or -1.
  int FirstDifference(const std::vector<Uint8>& expected) const {
    const auto* now = static_cast<const Uint8*>(target_->pixels);
    for (size_t i = 0; i < expected.size(); ++i)
      if (now[i] != expected[i]) return static_cast<int>(i);
    return -1;
  }
  std::vector<Uint8> Pixels() const {
    const auto* now = static_cast<const Uint8*>(target_->pixels);
    return {now, now + static_cast<size_t>(target_->pitch) * static_cast<size_t>(target_->h)};
  }

  SDL_Surface* background_ = nullptr;
  SDL_Surface* target_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

TEST_F(QuadSamplerTest, DrawsEveryRectangleItTakesAsSdlDoes) {
  const Picture argb{SDL_PIXELFORMAT_ARGB8888, 40, 30};
  const Picture abgr{SDL_PIXELFORMAT_ABGR8888, 40, 30};
  const Picture rgb{SDL_PIXELFORMAT_RGB24, 40, 30};
  const SDL_Color white{255, 255, 255, 255};
  const SDL_Color tint{200, 120, 40, 255};
  const SDL_Color faded{230, 250, 90, 140};
  const SDL_Color clear{255, 255, 255, 100};
  const SDL_Rect none{};
  const std::vector<Case> cases = {
      {"enlarged", argb, {0, 0, 40, 30}, {5, 4, 77, 53}, white, SDL_BLENDMODE_BLEND, none, true},
      {"shrunk part", argb, {7, 3, 29, 25}, {30, 20, 13, 9}, white, SDL_BLENDMODE_BLEND, none, true},
      {"tinted", argb, {3, 2, 30, 20}, {10, 9, 41, 33}, tint, SDL_BLENDMODE_BLEND, none, true},
      {"tinted and faded", argb, {0, 5, 40, 21}, {2, 30, 90, 17}, faded, SDL_BLENDMODE_BLEND, none, true},
      {"faded", argb, {0, 0, 40, 30}, {9, 9, 51, 40}, clear, SDL_BLENDMODE_BLEND, none, true},
      {"faded, other byte order", abgr, {0, 0, 40, 30}, {9, 9, 51, 40}, clear, SDL_BLENDMODE_BLEND, none, true},
      {"tinted at its size", argb, {4, 4, 20, 20}, {50, 12, 20, 20}, faded, SDL_BLENDMODE_BLEND, none, true},
      {"other byte order", abgr, {1, 1, 37, 27}, {0, 0, 60, 70}, faded, SDL_BLENDMODE_BLEND, none, true},
      {"other byte order, untinted", abgr, {1, 1, 37, 27}, {4, 4, 70, 60}, white, SDL_BLENDMODE_BLEND, none, true},
      {"three bytes, tinted, tall", rgb, {2, 0, 33, 30}, {20, 1, 7, 70}, tint, SDL_BLENDMODE_NONE, none, true},
      {"faded, tall", argb, {3, 0, 20, 30}, {30, 0, 9, 72}, faded, SDL_BLENDMODE_BLEND, none, true},
      {"tinted, tall, wider than a band of columns", argb, {0, 0, 40, 30}, {41, 0, 18, 72}, tint,
       SDL_BLENDMODE_NONE, none, true},
      {"three bytes, faded", rgb, {2, 0, 33, 30}, {20, 1, 70, 50}, faded, SDL_BLENDMODE_BLEND, none, true},
      {"tinted, beyond the left", argb, {0, 0, 40, 30}, {-31, 10, 80, 45}, tint, SDL_BLENDMODE_BLEND, none, true},
      {"tinted, beyond the corner", argb, {5, 5, 30, 20}, {60, 50, 90, 80}, faded, SDL_BLENDMODE_BLEND, none, true},
      {"untinted, beyond the top", argb, {0, 0, 40, 30}, {10, -40, 70, 95}, white, SDL_BLENDMODE_BLEND, none, true},
      {"untinted, beyond and clipped", abgr, {0, 0, 40, 30}, {-20, -9, 120, 60}, white, SDL_BLENDMODE_BLEND,
       {10, 5, 50, 40}, true},
      {"tinted, beyond and clipped", argb, {0, 0, 40, 30}, {-20, -9, 120, 60}, tint, SDL_BLENDMODE_BLEND,
       {10, 5, 50, 40}, true},
      {"inside the clip", argb, {0, 0, 40, 30}, {12, 12, 30, 30}, tint, SDL_BLENDMODE_BLEND, {10, 10, 40, 40}, true},
      {"tinted at its size, clipped", argb, {0, 0, 40, 30}, {40, 30, 40, 30}, faded, SDL_BLENDMODE_BLEND,
       {0, 0, 60, 50}, true},
      {"scaled and cut by the clip", argb, {0, 0, 40, 30}, {12, 12, 50, 50}, tint, SDL_BLENDMODE_BLEND,
       {20, 20, 30, 30}, false},
      {"untinted at its size", argb, {0, 0, 40, 30}, {3, 3, 40, 30}, white, SDL_BLENDMODE_BLEND, none, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, c.picture.width, c.picture.height,
                                                          SDL_BITSPERPIXEL(c.picture.format), c.picture.format);
    ASSERT_NE(picture, nullptr) << SDL_GetError();
    FillWithNoise(picture, 11);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, picture);
    ASSERT_NE(texture, nullptr) << SDL_GetError();
    SDL_SetTextureBlendMode(texture, c.blend);
    SDL_SetTextureColorMod(texture, c.color.r, c.color.g, c.color.b);
    SDL_SetTextureAlphaMod(texture, c.color.a);
    const bool clipped = !SDL_RectEmpty(&c.clip);
    SDL_RenderSetClipRect(renderer_, clipped ? &c.clip : nullptr);
    Restart();
    ASSERT_EQ(SDL_RenderCopy(renderer_, texture, &c.area, &c.screen), 0) << SDL_GetError();
    SDL_RenderFlush(renderer_);
    const std::vector<Uint8> expected = Pixels();
    Uint32 textureFormat = 0;
    SDL_QueryTexture(texture, &textureFormat, nullptr, nullptr, nullptr);

    Restart();
    QuadSampler sampler;
    const SDL_Rect whole{0, 0, WIDTH, HEIGHT};
    SDL_Rect visible = whole;
    if (clipped) SDL_IntersectRect(&whole, &c.clip, &visible);
    const bool drawn = sampler.Draw(target_, visible, picture, 1, textureFormat, c.area, c.screen, c.color,
                                    c.blend == SDL_BLENDMODE_BLEND);
    EXPECT_EQ(drawn, c.sampled);
    if (drawn) {
      const int at = FirstDifference(expected);
      EXPECT_EQ(at, -1) << "first at pixel " << (at / 4) % WIDTH << ", " << at / 4 / WIDTH;
    }
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(picture);
  }
}

// The draw list reads the rectangle and its texels off the quad's corners as SDL's software
// renderer does, at fractional corners and texture coordinates too, fills plain quads as SDL does
// (one thinner than a pixel among them), and draws the frame the same with the sampler as
// without it.
TEST_F(QuadSamplerTest, ADrawListDrawsTheSameFrameWithTheSamplerAsWithout) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 50, 40, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(surface, nullptr);
  FillWithNoise(surface, 3);
  engine::SpriteImage picture("noise", surface);
  struct Quad {
    engine::Vec2 corners[4];  // bottom-left, top-left, top-right, bottom-right (y up)
    engine::Rect uv;
    engine::Color color;
    bool plain = false;
  };
  const std::vector<Quad> quads = {
      {{{0, 0}, {0, 70}, {96, 70}, {96, 0}}, {0, 0, 1, 1}, {0.2f, 0.3f, 0.4f, 1}, true},
      {{{5.5f, 2.2f}, {5.5f, 40.9f}, {60.1f, 40.9f}, {60.1f, 2.2f}}, {0, 0, 1, 1}, {0.9f, 0.1f, 0.5f, 0.45f}, true},
      {{{70.2f, 3}, {70.2f, 68}, {70.7f, 68}, {70.7f, 3}}, {0, 0, 1, 1}, {1, 1, 0, 0.7f}, true},
      {{{-10, 50}, {-10, 90}, {40, 90}, {40, 50}}, {0, 0, 1, 1}, {0, 1, 0.5f, 1}, true},
      {{{3.3f, 10.7f}, {3.3f, 60.2f}, {70.9f, 60.2f}, {70.9f, 10.7f}}, {0.1f, 0.05f, 0.77f, 0.83f}, {1, 1, 1, 1}},
      {{{20, 5}, {20, 30}, {90, 30}, {90, 5}}, {0, 0, 1, 1}, {0.8f, 0.5f, 0.3f, 0.6f}},
      {{{-15.5f, -8}, {-15.5f, 50.5f}, {40.25f, 50.5f}, {40.25f, -8}}, {0.33f, 0.21f, 0.5f, 0.6f}, {0.9f, 1, 0.7f, 1}},
      {{{50, 40}, {50, 90}, {130, 90}, {130, 40}}, {0, 0, 1, 1}, {1, 1, 1, 1}},
      {{{30, 20}, {30, 44.9f}, {33.6f, 44.9f}, {33.6f, 20}}, {0.402f, 0, 0.031f, 1}, {0.5f, 0.5f, 0.5f, 1}},
  };
  // Each draws its first frame, so that no quad is drawn from a scaled copy.
  engine::DrawList bySdl, bySampler;
  for (engine::DrawList* list : {&bySdl, &bySampler}) {
    list->Clear(HEIGHT);
    for (const Quad& q : quads) list->AddQuad(q.plain ? nullptr : &picture, q.corners, q.uv, q.color);
  }
  Restart();
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  bySdl.Execute(renderer_);
  SDL_RenderFlush(renderer_);
  const std::vector<Uint8> expected = Pixels();
  Restart();
  bySampler.Execute(renderer_, target_);
  SDL_RenderFlush(renderer_);
  const int at = FirstDifference(expected);
  EXPECT_EQ(at, -1) << "first at pixel " << (at / 4) % WIDTH << ", " << at / 4 / WIDTH;
}

}  // namespace
