#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/render/TextureSource.h"

namespace engine {
namespace {

Uint8 Byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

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
  c.firstIndex = static_cast<int>(indices_.size());
  commands_.push_back(c);
  return commands_.back();
}

void DrawList::AddTriangles(TextureSource* texture, std::span<const DrawVertex> vertices, std::span<const int> indices) {
  if (vertices.empty() || indices.empty()) return;
  Command& c = CommandFor(texture);
  int base = static_cast<int>(vertices_.size());
  float h = static_cast<float>(screenHeight_);
  for (const DrawVertex& v : vertices) {
    SDL_Vertex s;
    s.position = {v.position.x, h - v.position.y};
    s.tex_coord = {v.uv.x, v.uv.y};
    s.color = {Byte(v.color.r), Byte(v.color.g), Byte(v.color.b), Byte(v.color.a)};
    vertices_.push_back(s);
  }
  for (int i : indices) indices_.push_back(base + i);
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

void DrawList::Execute(SDL_Renderer* renderer) const {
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
    SDL_RenderGeometry(renderer, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data() + c.firstIndex, c.indexCount);
  }
  SDL_RenderSetClipRect(renderer, nullptr);
}

}  // namespace engine
