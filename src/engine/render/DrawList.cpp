#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/TextureSource.h"

namespace engine {
namespace {

Uint8 Byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

// Blending when the pixels drawn may let what lies below show through.
SDL_BlendMode BlendFor(SDL_Texture* texture, bool opaqueColor) {
  Uint32 format = 0;
  SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr);
  return opaqueColor && !SDL_ISPIXELFORMAT_ALPHA(format) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
}

bool IsSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// SDL's software renderer takes a rectangle at whole pixels, cut from its corner and size.
SDL_Rect WholePixels(const SDL_FRect& r) {
  return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w), static_cast<int>(r.h)};
}

// An edge in texture coordinates that lies on a whole texel, in texels.
std::optional<int> Texel(float uv, int size) {
  const float texel = uv * static_cast<float>(size);
  const auto whole = std::lround(texel);
  if (std::abs(texel - static_cast<float>(whole)) > 1e-3f) return std::nullopt;
  return static_cast<int>(whole);
}

bool IsWhite(const SDL_Color& c) { return c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255; }

}  // namespace

void DrawList::Clear(int screenHeight) {
  screenHeight_ = screenHeight;
  clip_.reset();
  clipIndex_ = -1;
  clips_.clear();
  vertices_.clear();
  indices_.clear();
  commands_.clear();
  custom_.clear();
}

void DrawList::SetClip(std::optional<Rect> clip) {
  if (clip == clip_) return;
  clip_ = clip;
  if (!clip) {
    clipIndex_ = -1;
    return;
  }
  // SDL clips to whole pixels; rounding outwards keeps a clip's edge pixels visible.
  float left = std::floor(clip->x), right = std::ceil(clip->x + clip->width);
  float bottom = std::floor(clip->y), top = std::ceil(clip->y + clip->height);
  SDL_Rect r{static_cast<int>(left), screenHeight_ - static_cast<int>(top), static_cast<int>(right - left),
             static_cast<int>(top - bottom)};
  r.w = std::max(r.w, 0);
  r.h = std::max(r.h, 0);
  clips_.push_back(r);
  clipIndex_ = static_cast<int>(clips_.size()) - 1;
}

DrawList::Command& DrawList::CommandFor(TextureSource* texture) {
  if (!commands_.empty()) {
    Command& last = commands_.back();
    bool sameClip = last.clip == clipIndex_ ||
                    (last.clip >= 0 && clipIndex_ >= 0 && SDL_RectEquals(&clips_[last.clip], &clips_[clipIndex_]));
    if (last.custom < 0 && last.texture == texture && sameClip) return last;
  }
  Command c;
  c.texture = texture;
  c.clip = clipIndex_;
  c.firstVertex = static_cast<int>(vertices_.size());
  c.firstIndex = static_cast<int>(indices_.size());
  commands_.push_back(c);
  return commands_.back();
}

void DrawList::AddTriangles(TextureSource* texture, std::span<const DrawVertex> vertices, std::span<const int> indices) {
  if (vertices.empty() || indices.empty()) return;
  Command& c = CommandFor(texture);
  const int base = c.vertexCount;
  float h = static_cast<float>(screenHeight_);
  for (const DrawVertex& v : vertices) {
    SDL_Vertex s;
    s.position = {v.position.x, h - v.position.y};
    s.tex_coord = {v.uv.x, v.uv.y};
    s.color = {Byte(v.color.r), Byte(v.color.g), Byte(v.color.b), Byte(v.color.a)};
    c.opaque = c.opaque && s.color.a == SDL_ALPHA_OPAQUE;
    vertices_.push_back(s);
  }
  for (int i : indices) indices_.push_back(base + i);
  c.vertexCount += static_cast<int>(vertices.size());
  c.indexCount += static_cast<int>(indices.size());
}

void DrawList::AddQuad(TextureSource* texture, const Vec2 corners[4], Rect uv, Color color) {
  if (color.a <= 0) return;
  DrawVertex v[4] = {
      {corners[0], {uv.x, uv.y + uv.height}, color},
      {corners[1], {uv.x, uv.y}, color},
      {corners[2], {uv.x + uv.width, uv.y}, color},
      {corners[3], {uv.x + uv.width, uv.y + uv.height}, color},
  };
  AddTriangles(texture, v, QUAD_INDICES);
}

void DrawList::AddCustom(CustomStep step) {
  Command c;
  c.clip = clipIndex_;
  c.custom = static_cast<int>(custom_.size());
  custom_.push_back(std::move(step));
  commands_.push_back(c);
}

void DrawList::Execute(SDL_Renderer* renderer, SDL_Surface* target) {
  const bool software = IsSoftware(renderer);
  SDL_Rect viewport{};
  if (software) {
    copies_.BeginFrame(renderer);
    SDL_RenderGetViewport(renderer, &viewport);
  }
  int clipNow = -2;
  for (const Command& c : commands_) {
    if (c.clip != clipNow) {
      SDL_RenderSetClipRect(renderer, c.clip >= 0 ? &clips_[c.clip] : nullptr);
      clipNow = c.clip;
    }
    if (c.custom >= 0) {
      custom_[c.custom](renderer);
      continue;
    }
    SDL_Texture* texture = c.texture != nullptr ? c.texture->TextureFor(renderer) : nullptr;
    if (c.texture != nullptr && texture == nullptr) continue;
    if (texture == nullptr) {
      if (software) {
        DrawPlain(renderer, c, target, viewport, VisibleArea(c, viewport));
      } else {
        DrawTriangles(renderer, nullptr, c, c.firstIndex, c.firstIndex + c.indexCount);
      }
      continue;
    }
    SDL_SetTextureBlendMode(texture, BlendFor(texture, c.opaque));
    if (software) {
      DrawPicture(renderer, c, texture, target, viewport, VisibleArea(c, viewport));
    } else {
      DrawTriangles(renderer, texture, c, c.firstIndex, c.firstIndex + c.indexCount);
    }
  }
  SDL_RenderSetClipRect(renderer, nullptr);
  if (software) copies_.EndFrame();
}

SDL_Rect DrawList::VisibleArea(const Command& command, const SDL_Rect& viewport) const {
  // SDL's software renderer draws into the viewport, cut to the clip, both as whole pixels of the
  // picture it draws into.
  SDL_Rect visible = viewport;
  if (command.clip >= 0) {
    const SDL_Rect& clip = clips_[command.clip];
    const SDL_Rect placed{clip.x + viewport.x, clip.y + viewport.y, clip.w, clip.h};
    if (!SDL_IntersectRect(&viewport, &placed, &visible)) visible = {};
  }
  return visible;
}

void DrawList::DrawTriangles(SDL_Renderer* renderer, SDL_Texture* texture, const Command& command, int first,
                             int end) const {
  if (end <= first) return;
  SDL_RenderGeometry(renderer, texture, vertices_.data() + command.firstVertex, command.vertexCount,
                     indices_.data() + first, end - first);
}

std::optional<DrawList::UprightQuad> DrawList::UprightQuadAt(const Command& command, int at) const {
  const int base = indices_[static_cast<size_t>(at)];
  for (int k = 0; k < 6; ++k) {
    if (indices_[static_cast<size_t>(at + k)] != base + QUAD_INDICES[k]) return std::nullopt;
  }
  // AddQuad's corners, in SDL's coordinates (y down): bottom-left, top-left, top-right,
  // bottom-right.
  const SDL_Vertex* corners = vertices_.data() + command.firstVertex + base;
  const SDL_Vertex& bottomLeft = corners[0];
  const SDL_Vertex& topLeft = corners[1];
  const SDL_Vertex& topRight = corners[2];
  const SDL_Vertex& bottomRight = corners[3];
  auto upright = [&](auto corner) {
    return corner(bottomLeft).x == corner(topLeft).x && corner(topRight).x == corner(bottomRight).x &&
           corner(topLeft).y == corner(topRight).y && corner(bottomLeft).y == corner(bottomRight).y &&
           corner(topLeft).x < corner(topRight).x && corner(topLeft).y < corner(bottomLeft).y;
  };
  auto sameColor = [&](const SDL_Vertex& v) { return std::memcmp(&v.color, &topLeft.color, sizeof v.color) == 0; };
  if (!upright([](const SDL_Vertex& v) { return v.position; }) || !sameColor(bottomLeft) || !sameColor(topRight) ||
      !sameColor(bottomRight)) {
    return std::nullopt;
  }
  auto inside = [](const SDL_FPoint& uv) { return uv.x >= 0 && uv.x <= 1 && uv.y >= 0 && uv.y <= 1; };
  // SDL takes the rectangle from its top-left and bottom-right corners.
  return UprightQuad{{topLeft.position.x, topLeft.position.y, bottomRight.position.x - topLeft.position.x,
                      bottomRight.position.y - topLeft.position.y},
                     topLeft.color,
                     topLeft.tex_coord,
                     bottomRight.tex_coord,
                     upright([](const SDL_Vertex& v) { return v.tex_coord; }) && inside(topLeft.tex_coord) &&
                         inside(bottomRight.tex_coord)};
}

std::optional<SDL_Rect> DrawList::WholeTexels(const UprightQuad& quad, const SDL_Surface* pixels) {
  const std::optional<int> left = Texel(quad.uvTopLeft.x, pixels->w);
  const std::optional<int> top = Texel(quad.uvTopLeft.y, pixels->h);
  const std::optional<int> right = Texel(quad.uvBottomRight.x, pixels->w);
  const std::optional<int> bottom = Texel(quad.uvBottomRight.y, pixels->h);
  if (!left || !top || !right || !bottom) return std::nullopt;
  return SDL_Rect{*left, *top, *right - *left, *bottom - *top};
}

void DrawList::DrawPicture(SDL_Renderer* renderer, const Command& command, SDL_Texture* texture, SDL_Surface* target,
                           const SDL_Rect& viewport, const SDL_Rect& visible) {
  const int end = command.firstIndex + command.indexCount;
  int drawn = command.firstIndex;  // the triangles before it are drawn
  std::uint64_t pictureId = 0;
  SDL_Surface* pixels = command.texture->SourcePixels(&pictureId);
  SDL_BlendMode blend = SDL_BLENDMODE_NONE;
  SDL_GetTextureBlendMode(texture, &blend);
  Uint32 textureFormat = 0;
  SDL_QueryTexture(texture, &textureFormat, nullptr, nullptr, nullptr);
  const bool sampled = target != nullptr && !SDL_RectEmpty(&visible) &&
                       (blend == SDL_BLENDMODE_BLEND || blend == SDL_BLENDMODE_NONE);
  for (int at = command.firstIndex; pixels != nullptr && at + 6 <= end; at += 6) {
    const std::optional<UprightQuad> quad = UprightQuadAt(command, at);
    // A picture turned or mirrored is left to SDL.
    if (!quad || !quad->uvUpright) continue;
    // The texels as SDL reads them off the texture coordinates: cut to whole texels.
    const auto left = static_cast<int>(quad->uvTopLeft.x * static_cast<float>(pixels->w));
    const auto top = static_cast<int>(quad->uvTopLeft.y * static_cast<float>(pixels->h));
    const SDL_Rect area{left, top, static_cast<int>(quad->uvBottomRight.x * static_cast<float>(pixels->w)) - left,
                        static_cast<int>(quad->uvBottomRight.y * static_cast<float>(pixels->h)) - top};
    const SDL_Rect screen = WholePixels(quad->screen);
    if (area.x < 0 || area.y < 0 || area.x + area.w > pixels->w || area.y + area.h > pixels->h || area.w <= 0 ||
        area.h <= 0 || screen.w <= 0 || screen.h <= 0) {
      continue;
    }
    // The sampler tints faster than SDL tints a picture of the drawn size, but SDL copies an
    // untinted one fastest. Copies, which SDL draws with other rounding than a scaled picture,
    // stand in only for quads that show whole texels, whose texels are taken as the nearest.
    const std::optional<SDL_Rect> texels = WholeTexels(*quad, pixels);
    if (texels && (IsWhite(quad->color) || !sampled)) {
      // A picture drawn at its own size is copied as it stands.
      if (screen.w == texels->w && screen.h == texels->h) continue;
      if (SDL_Texture* copy = copies_.Get(pictureId, pixels, *texels, screen.w, screen.h)) {
        DrawTriangles(renderer, texture, command, drawn, at);
        SDL_SetTextureColorMod(copy, quad->color.r, quad->color.g, quad->color.b);
        SDL_SetTextureAlphaMod(copy, quad->color.a);
        SDL_SetTextureBlendMode(copy, BlendFor(copy, quad->color.a == SDL_ALPHA_OPAQUE));
        SDL_RenderCopyF(renderer, copy, nullptr, &quad->screen);
        drawn = at + 6;
        continue;
      }
    }
    if (!sampled) continue;
    DrawTriangles(renderer, texture, command, drawn, at);
    drawn = at;
    // What SDL has been given is drawn before the sampler draws over it.
    SDL_RenderFlush(renderer);
    const SDL_Rect placed{screen.x + viewport.x, screen.y + viewport.y, screen.w, screen.h};
    if (!sampler_.Draw(target, visible, pixels, pictureId, textureFormat, area, placed, quad->color,
                       blend == SDL_BLENDMODE_BLEND)) {
      continue;
    }
    drawn = at + 6;
  }
  DrawTriangles(renderer, texture, command, drawn, end);
}

void DrawList::DrawPlain(SDL_Renderer* renderer, const Command& command, SDL_Surface* target,
                         const SDL_Rect& viewport, const SDL_Rect& visible) {
  const int end = command.firstIndex + command.indexCount;
  int drawn = command.firstIndex;  // the triangles before it are drawn
  SDL_BlendMode mode = SDL_BLENDMODE_NONE;
  Uint8 r = 0, g = 0, b = 0, a = 0;
  SDL_GetRenderDrawBlendMode(renderer, &mode);
  SDL_GetRenderDrawColor(renderer, &r, &g, &b, &a);
  const bool filled = target != nullptr && !SDL_RectEmpty(&visible) && mode == SDL_BLENDMODE_BLEND;
  for (int at = command.firstIndex; at + 6 <= end; at += 6) {
    const std::optional<UprightQuad> quad = UprightQuadAt(command, at);
    if (!quad) continue;
    if (filled) {
      // SDL fills a rectangle at whole pixels from its corner, at least one pixel each way, with
      // the blending of the renderer's drawing.
      const SDL_Rect rect{static_cast<int>(quad->screen.x) + viewport.x, static_cast<int>(quad->screen.y) + viewport.y,
                          std::max(static_cast<int>(quad->screen.w), 1), std::max(static_cast<int>(quad->screen.h), 1)};
      DrawTriangles(renderer, nullptr, command, drawn, at);
      drawn = at;
      SDL_RenderFlush(renderer);
      if (sampler_.Fill(target, visible, rect, quad->color)) drawn = at + 6;
      continue;
    }
    if (quad->color.a != SDL_ALPHA_OPAQUE) continue;
    DrawTriangles(renderer, nullptr, command, drawn, at);
    SDL_SetRenderDrawColor(renderer, quad->color.r, quad->color.g, quad->color.b, SDL_ALPHA_OPAQUE);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_RenderFillRectF(renderer, &quad->screen);
    drawn = at + 6;
  }
  SDL_SetRenderDrawBlendMode(renderer, mode);
  SDL_SetRenderDrawColor(renderer, r, g, b, a);
  DrawTriangles(renderer, nullptr, command, drawn, end);
}

}  // namespace engine
