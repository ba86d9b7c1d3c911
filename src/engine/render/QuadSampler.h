#pragma once

#include <SDL2/SDL.h>

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

// Draws upright rectangles of pictures straight into the picture SDL's software renderer draws
// into, several times faster than SDL and pixel for pixel as SDL would.
//
// SDL scales, tints and blends a rectangle in its general blitters, which treat one pixel at a
// time at about four nanoseconds each, and every rectangle it is asked for costs it a few
// microseconds besides. The sampler does the same work with the tinting looked up in tables and
// the blending four pixels at a time (SSE2), for the cases where SDL's result is known to the bit:
//
// - the texel of each pixel is SDL's nearest one, measured from texel centres in 16.16 fixed
//   point (texel (inc / 2 + i × inc) >> 16 of the area for pixel i, inc = (area << 16) / size);
// - a channel is tinted as c × tint / 255, and blended as s × a / 255 + (255 − a) × d / 255 (the
//   alpha as a + (255 − a) × da / 255), each division dropping its remainder.
//
// SDL scales a rectangle that reaches beyond the picture's edge into a picture of its own first
// and copies that in with the blitter of an unscaled rectangle, which rounds otherwise when it
// does not tint: such a rectangle is sampled into a scratch picture for that same blitter. SDL
// copies a rectangle that is neither scaled nor tinted fast with that blitter too, and it samples
// a scaled rectangle afresh when a clip cuts it: those, and pictures or targets of formats the
// sampler does not read, are left to SDL.
class QuadSampler {
 public:
  QuadSampler() = default;
  ~QuadSampler();
  QuadSampler(const QuadSampler&) = delete;
  QuadSampler& operator=(const QuadSampler&) = delete;

  // Draws `area` of `pixels` (texels) stretched over `screen` (pixels of `target`, whole pixels
  // from the corner, as SDL takes them) tinted by `color`, where it lies inside `clip` (pixels of
  // `target`); blended when `blend`, otherwise written. `textureFormat` is the format of the
  // texture SDL made of the picture, `pictureId` the id of its pixels as they are
  // (TextureSource::SourcePixels). False, with nothing drawn, for a rectangle SDL must draw itself
  // (see above).
  bool Draw(SDL_Surface* target, const SDL_Rect& clip, SDL_Surface* pixels, std::uint64_t pictureId,
            Uint32 textureFormat, const SDL_Rect& area, const SDL_Rect& screen, SDL_Color color, bool blend);
  // Fills `rect` (pixels of `target`) where it lies inside `clip` with `color` blended, as SDL
  // fills a rectangle it blends (c × a / 255 + (255 − a) × d / 255, as above). False, with nothing
  // drawn, for a target of a format the sampler does not write.
  bool Fill(SDL_Surface* target, const SDL_Rect& clip, const SDL_Rect& rect, SDL_Color color);

 private:
  // Samples the part of `screen` that shows, untinted, into a scratch picture of the texture's
  // format and has SDL's blitter copy it in.
  bool CopyUntinted(SDL_Surface* target, SDL_Surface* pixels, const SDL_Rect& area, const SDL_Rect& screen,
                    const SDL_Rect& part, bool blend);

  // A rectangle at least this many times as tall as it is wide, and at least this tall (a slice of
  // a wall drawn upright), is drawn column by column, from a copy of its picture kept column by
  // column, so that the texels are read from memory in order rather than a row apart each. The
  // few pictures drawn so keep their copies, the least lately used making room for another.
  static constexpr int TALL = 4;
  static constexpr int TALL_HEIGHT = 64;
  static constexpr size_t MAX_COLUMN_COPIES = 4;
  static constexpr long MAX_COLUMN_TEXELS = 4096L * 4096L;
  // The columns drawn together, row by row: a cache line of the target's pixels.
  static constexpr int BAND = 16;
  struct ByColumn {
    std::uint64_t pictureId = 0;
    std::uint64_t lastUse = 0;
    // Texel (x, y) at x × height + y, as the picture's masks read it.
    std::vector<Uint32> texels;
  };
  // The picture kept column by column; null for a picture without an id or too large.
  const Uint32* ColumnsOf(std::uint64_t pictureId, SDL_Surface* pixels);
  // Readies the tables that tint each byte of a texel of `format` with `color`.
  void PrepareTint(const SDL_PixelFormat& format, SDL_Color color);

  std::vector<int> columns_;
  std::vector<int> rows_;
  // A row of tinted texels, to be blended.
  std::vector<Uint32> sampled_;
  std::vector<ByColumn> byColumn_;
  std::uint64_t uses_ = 0;
  SDL_Surface* scratch_ = nullptr;
  // For each byte of a texel: the tinted value of its channel, put in place for an ARGB8888
  // pixel; alpha is taken apart again for blending.
  std::array<std::array<Uint32, 256>, 4> byteTables_{};
  // The bits every pixel has: the alpha of a picture without an alpha channel.
  Uint32 always_ = 0;
  Uint32 preparedFormat_ = 0;
  SDL_Color preparedColor_{};
  bool hasPrepared_ = false;
};

}  // namespace engine
