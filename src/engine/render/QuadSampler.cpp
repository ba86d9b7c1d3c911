#include "engine/render/QuadSampler.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace engine {
namespace {

// Pictures the sampler reads: 8-bit channels, packed into 3 or 4 bytes, without a colour key.
bool Readable(SDL_Surface* pixels) {
  const SDL_PixelFormat& format = *pixels->format;
  const bool bytes = format.BytesPerPixel == 3 || format.BytesPerPixel == 4;
  return bytes && format.palette == nullptr && format.Rloss == 0 && format.Gloss == 0 && format.Bloss == 0 &&
         (format.Amask == 0 || format.Aloss == 0) && format.Rshift % 8 == 0 && format.Gshift % 8 == 0 &&
         format.Bshift % 8 == 0 && format.Ashift % 8 == 0 && !SDL_HasColorKey(pixels);
}

// The texel at `at` of a 3-byte picture, as its format's masks read it.
Uint32 Read3(const Uint8* at) {
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
  return Uint32{at[0]} | Uint32{at[1]} << 8 | Uint32{at[2]} << 16;
#else
  return Uint32{at[0]} << 16 | Uint32{at[1]} << 8 | Uint32{at[2]};
#endif
}

// Texel x of a row of a picture of 3 or 4 bytes a texel, as its format's masks read it.
Uint32 ReadTexel(const Uint8* row, int x, int texelBytes) {
  if (texelBytes == 3) return Read3(row + 3 * x);
  Uint32 t = 0;
  std::memcpy(&t, row + 4 * static_cast<std::ptrdiff_t>(x), sizeof t);
  return t;
}

// Texel i of `pixels` pixels over `texels` texels starting at `first`, as SDL scales: from texel
// centres, in 16.16 fixed point.
int TexelFor(int first, int texels, int pixels, int i) {
  const Uint32 step = (static_cast<Uint32>(texels) << 16) / static_cast<Uint32>(pixels);
  return first + static_cast<int>((step / 2 + static_cast<Uint32>(i) * step) >> 16);
}

// x / 255 without its remainder, for x up to 255 × 255.
Uint32 Div255(Uint32 x) { return (x + 1 + (x >> 8)) >> 8; }

// The ARGB8888 pixel `d` with the ARGB8888 pixel `s` blended over it, as SDL blends.
Uint32 Blend(Uint32 s, Uint32 d) {
  const Uint32 a = s >> 24;
  const Uint32 rest = 255 - a;
  auto channel = [&](int shift) {
    return (Div255(((s >> shift) & 0xFF) * a) + Div255(((d >> shift) & 0xFF) * rest)) << shift;
  };
  return (a + Div255((d >> 24) * rest)) << 24 | channel(16) | channel(8) | channel(0);
}

// Blends `count` ARGB8888 pixels of `from` over those of `onto`, as Blend does.
void BlendRow(const Uint32* from, Uint32* onto, int count) {
  int i = 0;
#ifdef __SSE2__
  // Two pixels at a time in each half, as eight 16-bit channels: every channel of the drawn
  // pixel is multiplied by its alpha, but its alpha by 255, so that one sum gives all four.
  const __m128i zero = _mm_setzero_si128();
  const __m128i full = _mm_set1_epi16(255);
  const __m128i one = _mm_set1_epi16(1);
  const __m128i colours = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
  const __m128i alphas = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
  auto div255 = [&one](__m128i x) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
  };
  auto half = [&](__m128i s, __m128i d, __m128i a) {
    const __m128i bySource = _mm_or_si128(_mm_and_si128(a, colours), alphas);
    const __m128i byTarget = _mm_sub_epi16(full, a);
    return _mm_add_epi16(div255(_mm_mullo_epi16(s, bySource)), div255(_mm_mullo_epi16(d, byTarget)));
  };
  const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  for (; i + 4 <= count; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
    // Most pixels of a glyph or a cut-out picture are wholly clear or wholly opaque: a clear one
    // leaves the pixel below as it is and an opaque one replaces it, to the bit, so four of a kind
    // need no arithmetic.
    const int opaque = _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alphaMask), alphaMask));
    if (opaque == 0xFFFF) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(onto + i), s);
      continue;
    }
    if (opaque == 0 && _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alphaMask), zero)) == 0xFFFF) continue;
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(onto + i));
    // Each pixel's alpha in all four of its channels.
    __m128i a = _mm_srli_epi32(s, 24);
    a = _mm_or_si128(a, _mm_slli_epi32(a, 16));
    const __m128i low = half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi32(a, a));
    const __m128i high = half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi32(a, a));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(onto + i), _mm_packus_epi16(low, high));
  }
#endif
  for (; i < count; ++i) onto[i] = Blend(from[i], onto[i]);
}

bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

}  // namespace

void QuadSampler::PrepareTint(const SDL_PixelFormat& format, SDL_Color color) {
  if (hasPrepared_ && preparedFormat_ == format.format && preparedColor_.r == color.r &&
      preparedColor_.g == color.g && preparedColor_.b == color.b && preparedColor_.a == color.a) {
    return;
  }
  preparedFormat_ = format.format;
  preparedColor_ = color;
  hasPrepared_ = true;
  for (auto& table : byteTables_) table.fill(0);
  always_ = 0;
  struct Channel {
    Uint32 mask;
    Uint8 shift;
    Uint8 outShift;
    Uint8 tint;
  };
  const Channel channels[4] = {{format.Rmask, format.Rshift, 16, color.r},
                               {format.Gmask, format.Gshift, 8, color.g},
                               {format.Bmask, format.Bshift, 0, color.b},
                               {format.Amask, format.Ashift, 24, color.a}};
  for (const Channel& c : channels) {
    if (c.mask == 0) {
      // Only alpha can be missing: such a picture is opaque, as opaque as its tint.
      always_ |= Uint32{c.tint} << c.outShift;
      continue;
    }
    auto& table = byteTables_[c.shift / 8];
    for (Uint32 v = 0; v < 256; ++v) table[v] = (v * c.tint / 255) << c.outShift;
  }
}

QuadSampler::~QuadSampler() { SDL_FreeSurface(scratch_); }

bool QuadSampler::CopyUntinted(SDL_Surface* target, SDL_Surface* pixels, const SDL_Rect& area, const SDL_Rect& screen,
                               const SDL_Rect& part, bool blend) {
  if (pixels->format->BytesPerPixel != 4) return false;
  if (scratch_ == nullptr || scratch_->format->format != pixels->format->format || scratch_->w < part.w ||
      scratch_->h < part.h) {
    const int width = std::max(part.w, scratch_ != nullptr ? scratch_->w : 0);
    const int height = std::max(part.h, scratch_ != nullptr ? scratch_->h : 0);
    SDL_FreeSurface(scratch_);
    scratch_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, pixels->format->format);
    if (scratch_ == nullptr) return false;
  }
  SDL_SetSurfaceBlendMode(scratch_, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  const int* columns = columns_.data();
  for (int j = 0; j < part.h; ++j) {
    const int texelRow = TexelFor(area.y, area.h, screen.h, part.y - screen.y + j);
    const auto* texels = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels->pixels) +
                                                         static_cast<std::ptrdiff_t>(texelRow) * pixels->pitch);
    auto* line = reinterpret_cast<Uint32*>(static_cast<Uint8*>(scratch_->pixels) +
                                           static_cast<std::ptrdiff_t>(j) * scratch_->pitch);
    for (int i = 0; i < part.w; ++i) line[i] = texels[columns[i]];
  }
  // The copy goes through SDL's own blitter, cut to nothing but the part.
  SDL_Rect clipBefore;
  SDL_GetClipRect(target, &clipBefore);
  SDL_SetClipRect(target, &part);
  SDL_Rect from{0, 0, part.w, part.h};
  SDL_Rect to = part;
  const bool copied = SDL_BlitSurface(scratch_, &from, target, &to) == 0;
  SDL_SetClipRect(target, &clipBefore);
  return copied;
}

bool QuadSampler::Draw(SDL_Surface* target, const SDL_Rect& clip, SDL_Surface* pixels, std::uint64_t pictureId,
                       Uint32 textureFormat, const SDL_Rect& area, const SDL_Rect& screen, SDL_Color color,
                       bool blend) {
  if (target->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(target) || !Readable(pixels)) return false;
  if (area.w <= 0 || area.h <= 0 || area.x < 0 || area.y < 0 || area.x + area.w > pixels->w ||
      area.y + area.h > pixels->h || area.w > 0x7FFF || area.h > 0x7FFF || screen.w <= 0 || screen.h <= 0) {
    return false;
  }
  const bool tinted = color.r != 255 || color.g != 255 || color.b != 255 || color.a != 255;
  const bool scaled = screen.w != area.w || screen.h != area.h;
  if (!tinted && !scaled) return false;
  SDL_Rect part;
  if (!SDL_IntersectRect(&screen, &clip, &part)) return true;
  columns_.resize(static_cast<size_t>(part.w));
  int* columns = columns_.data();
  for (int i = 0; i < part.w; ++i) columns[i] = TexelFor(area.x, area.w, screen.w, part.x - screen.x + i);
  if (scaled && !SDL_RectEquals(&part, &screen)) {
    // SDL scales a rectangle that reaches beyond the picture into one of its own first and copies
    // that in, cut to the clip, with the blitter of an unscaled rectangle, whose rounding is the
    // sampler's only when it tints; an untinted one is sampled here and handed to that same
    // blitter. A rectangle inside the picture that the clip cuts SDL samples anew over the part
    // that shows, which is left to it.
    const SDL_Rect whole{0, 0, target->w, target->h};
    if (Contains(whole, screen)) return false;
    if (!tinted) {
      return textureFormat == pixels->format->format && CopyUntinted(target, pixels, area, screen, part, blend);
    }
  }
  PrepareTint(*pixels->format, color);
  const auto& bytes = byteTables_;
  const Uint32 always = always_;
  // The texel `t` (as its picture's masks read it), tinted and put on the pixel `out`.
  auto put = [&bytes, always, blend](Uint32 t, Uint32& out) {
    const Uint32 s =
        always | bytes[0][t & 0xFF] | bytes[1][(t >> 8) & 0xFF] | bytes[2][(t >> 16) & 0xFF] | bytes[3][t >> 24];
    const Uint32 a = s >> 24;
    if (!blend || a == SDL_ALPHA_OPAQUE) {
      out = s;
    } else if (a != SDL_ALPHA_TRANSPARENT) {
      out = Blend(s, out);
    }
  };
  auto* first = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) +
                                          static_cast<std::ptrdiff_t>(part.y) * target->pitch) +
                part.x;
  const std::ptrdiff_t stride = target->pitch / 4;
  rows_.resize(static_cast<size_t>(part.h));
  int* rows = rows_.data();
  for (int j = 0; j < part.h; ++j) rows[j] = TexelFor(area.y, area.h, screen.h, part.y - screen.y + j);
  const bool tall = part.h >= TALL * part.w && part.h >= TALL_HEIGHT;
  if (const Uint32* byColumn = tall ? ColumnsOf(pictureId, pixels) : nullptr) {
    // A band of columns at a time, row by row within it: each column's texels are still read in
    // order, and every line of the target is written a cache line at a time, not a pixel.
    for (int band = 0; band < part.w; band += BAND) {
      const int bandEnd = std::min(band + BAND, part.w);
      const Uint32* column[BAND];
      for (int i = band; i < bandEnd; ++i) {
        column[i - band] = byColumn + static_cast<std::ptrdiff_t>(columns[i]) * pixels->h;
      }
      for (int j = 0; j < part.h; ++j) {
        Uint32* out = first + j * stride;
        const int texelRow = rows[j];
        for (int i = band; i < bandEnd; ++i) put(column[i - band][texelRow], out[i]);
      }
    }
    return true;
  }
  const int texelBytes = pixels->format->BytesPerPixel;
  // The colours of texels of the two usual formats under a tint of alpha alone need no tables.
  enum class Untouched { NO, AS_THEY_ARE, RED_AND_BLUE_SWAPPED };
  Untouched untouched = Untouched::NO;
  if (color.r == 255 && color.g == 255 && color.b == 255) {
    if (pixels->format->format == SDL_PIXELFORMAT_ARGB8888) untouched = Untouched::AS_THEY_ARE;
    if (pixels->format->format == SDL_PIXELFORMAT_ABGR8888) untouched = Untouched::RED_AND_BLUE_SWAPPED;
  }
  sampled_.resize(static_cast<size_t>(part.w));
  Uint32* sampled = sampled_.data();
  const bool keepsAlpha = color.a == SDL_ALPHA_OPAQUE;
  for (int j = 0; j < part.h; ++j) {
    Uint32* line = first + j * stride;
    // A picture drawn larger than it is shows each row of texels on several lines in a row: the
    // row sampled for blending serves them all.
    if (blend && j > 0 && rows[j] == rows[j - 1]) {
      BlendRow(sampled, line, part.w);
      continue;
    }
    const Uint8* row = static_cast<const Uint8*>(pixels->pixels) + static_cast<std::ptrdiff_t>(rows[j]) * pixels->pitch;
    Uint32* out = blend ? sampled : line;
    const auto* texels = reinterpret_cast<const Uint32*>(row);
    if (untouched == Untouched::AS_THEY_ARE && keepsAlpha) {
      for (int i = 0; i < part.w; ++i) out[i] = texels[columns[i]];
    } else if (untouched == Untouched::RED_AND_BLUE_SWAPPED && keepsAlpha) {
      for (int i = 0; i < part.w; ++i) {
        const Uint32 t = texels[columns[i]];
        out[i] = (t & 0xFF00FF00) | (t & 0xFF) << 16 | ((t >> 16) & 0xFF);
      }
    } else if (untouched == Untouched::AS_THEY_ARE) {
      for (int i = 0; i < part.w; ++i) {
        const Uint32 t = texels[columns[i]];
        out[i] = (t & 0xFFFFFF) | bytes[3][t >> 24];
      }
    } else if (untouched == Untouched::RED_AND_BLUE_SWAPPED) {
      for (int i = 0; i < part.w; ++i) {
        const Uint32 t = texels[columns[i]];
        out[i] = (t & 0xFF00) | (t & 0xFF) << 16 | ((t >> 16) & 0xFF) | bytes[3][t >> 24];
      }
    } else {
      for (int i = 0; i < part.w; ++i) {
        const Uint32 t = ReadTexel(row, columns[i], texelBytes);
        out[i] =
            always | bytes[0][t & 0xFF] | bytes[1][(t >> 8) & 0xFF] | bytes[2][(t >> 16) & 0xFF] | bytes[3][t >> 24];
      }
    }
    if (blend) BlendRow(sampled, line, part.w);
  }
  return true;
}

bool QuadSampler::Fill(SDL_Surface* target, const SDL_Rect& clip, const SDL_Rect& rect, SDL_Color color) {
  if (target->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(target)) return false;
  SDL_Rect part;
  if (!SDL_IntersectRect(&rect, &clip, &part)) return true;
  const Uint32 pixel = Uint32{color.a} << 24 | Uint32{color.r} << 16 | Uint32{color.g} << 8 | Uint32{color.b};
  const bool opaque = color.a == SDL_ALPHA_OPAQUE;
  if (!opaque) sampled_.assign(static_cast<size_t>(part.w), pixel);
  for (int j = 0; j < part.h; ++j) {
    Uint32* line = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) +
                                             static_cast<std::ptrdiff_t>(part.y + j) * target->pitch) +
                   part.x;
    if (opaque) {
      std::fill(line, line + part.w, pixel);
    } else {
      BlendRow(sampled_.data(), line, part.w);
    }
  }
  return true;
}

const Uint32* QuadSampler::ColumnsOf(std::uint64_t pictureId, SDL_Surface* pixels) {
  if (pictureId == 0 || static_cast<long>(pixels->w) * pixels->h > MAX_COLUMN_TEXELS) return nullptr;
  ++uses_;
  for (ByColumn& copy : byColumn_) {
    if (copy.pictureId != pictureId) continue;
    copy.lastUse = uses_;
    return copy.texels.data();
  }
  // The copy least lately used makes room.
  if (byColumn_.size() >= MAX_COLUMN_COPIES) {
    auto oldest = std::min_element(byColumn_.begin(), byColumn_.end(),
                                   [](const ByColumn& a, const ByColumn& b) { return a.lastUse < b.lastUse; });
    byColumn_.erase(oldest);
  }
  ByColumn copy{pictureId, uses_, std::vector<Uint32>(static_cast<size_t>(pixels->w) * static_cast<size_t>(pixels->h))};
  const int texelBytes = pixels->format->BytesPerPixel;
  for (int y = 0; y < pixels->h; ++y) {
    const Uint8* row = static_cast<const Uint8*>(pixels->pixels) + static_cast<std::ptrdiff_t>(y) * pixels->pitch;
    for (int x = 0; x < pixels->w; ++x)
      copy.texels[static_cast<size_t>(x) * static_cast<size_t>(pixels->h) + static_cast<size_t>(y)] =
          ReadTexel(row, x, texelBytes);
  }
  byColumn_.push_back(std::move(copy));
  return byColumn_.back().texels.data();
}

}  // namespace engine
