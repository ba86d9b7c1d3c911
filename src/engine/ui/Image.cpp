#include "engine/ui/Image.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/platform/Picture.h"
#include "engine/render/DrawList.h"
#include "engine/render/SpriteAssets.h"
#include "engine/render/SpriteImage.h"

namespace engine {
namespace {

constexpr float PI = 3.14159265358979f;

// The point where a ray from the rect's centre at the given angle leaves the rect.
Vec2 EdgePoint(const Rect& r, float angle) {
  Vec2 c = r.Center();
  float dx = std::cos(angle), dy = std::sin(angle);
  float hw = r.width / 2, hh = r.height / 2;
  float tx = std::abs(dx) > 1e-6f ? hw / std::abs(dx) : 1e30f;
  float ty = std::abs(dy) > 1e-6f ? hh / std::abs(dy) : 1e30f;
  float t = std::min(tx, ty);
  return {c.x + dx * t, c.y + dy * t};
}

}  // namespace

ENGINE_REGISTER_COMPONENT(Image);

void Image::SetSprite(const std::string& name) {
  sprite = name;
  picture_.reset();
}

void Image::SetPicture(const Picture& picture) {
  sprite.clear();
  picture_.reset();
  if (picture.empty()) return;
  assert(picture.pixels.size() >= static_cast<size_t>(picture.width) * picture.height * 3 && "a picture holds its pixels");
  // The surface keeps its own copy, so the caller's picture may go away.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, picture.width, picture.height, 24, SDL_PIXELFORMAT_RGB24);
  if (surface == nullptr) {
    Log::Error("Image on ", gameObject()->Path(), ": cannot hold a ", picture.width, "x", picture.height,
               " picture: ", SDL_GetError());
    return;
  }
  const size_t row = static_cast<size_t>(picture.width) * 3;
  for (int y = 0; y < picture.height; ++y)
    std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch,
                picture.pixels.data() + y * row, row);
  auto shown = std::make_shared<engine::Sprite>();
  shown->name = gameObject()->name() + " picture";
  shown->image = std::make_shared<SpriteImage>(shown->name, surface);
  shown->region = {0, 0, static_cast<float>(picture.width), static_cast<float>(picture.height)};
  picture_ = std::move(shown);
}

SpritePtr Image::Sprite() {
  if (sprite.empty() && picture_) return picture_;
  if (sprite != loadedName_) {
    loadedName_ = sprite;
    loaded_ = SpriteAssets::Get(sprite);
  }
  return loaded_;
}

void Image::SetNativeSize() {
  if (SpritePtr s = Sprite()) transform().SetSize(s->size());
}

Rect Image::DrawnRect(const Rect& rect, const engine::Sprite* s) const {
  if (!preserveAspect || s == nullptr || s->region.width <= 0 || s->region.height <= 0) return rect;
  float spriteAspect = s->region.width / s->region.height;
  float rectAspect = rect.height > 0 ? rect.width / rect.height : spriteAspect;
  Rect out = rect;
  if (spriteAspect > rectAspect) {
    out.height = rect.width / spriteAspect;
    out.y = rect.y + (rect.height - out.height) * transform().pivot().y;
  } else {
    out.width = rect.height * spriteAspect;
    out.x = rect.x + (rect.width - out.width) * transform().pivot().x;
  }
  return out;
}

void Image::PopulateDraw(DrawList& list, float groupAlpha) {
  SpritePtr s = Sprite();
  if (!sprite.empty() && s == nullptr) return;
  Color tint = DrawColor(groupAlpha);
  if (tint.a <= 0) return;
  Rect local = DrawnRect(transform().rect(), s.get());
  Rect uv = s ? s->uv() : Rect{0, 0, 1, 1};
  TextureSource* texture = s ? s->image.get() : nullptr;
  if (type == ImageType::Filled) {
    float amount = std::clamp(fillAmount, 0.f, 1.f);
    if (amount <= 0) return;
    if (fillMethod == FillMethod::Radial360 && amount < 1) {
      AddRadial(list, texture, local, uv, tint, amount);
      return;
    }
    if (fillMethod == FillMethod::Horizontal) {
      float w = local.width * amount, uw = uv.width * amount;
      if (fillOrigin == FillOrigin::Right) {
        local.x += local.width - w;
        uv.x += uv.width - uw;
      }
      local.width = w;
      uv.width = uw;
    } else if (fillMethod == FillMethod::Vertical) {
      // Texture rows run downwards while layout runs upwards.
      float h = local.height * amount, uh = uv.height * amount;
      if (fillOrigin == FillOrigin::Top) {
        local.y += local.height - h;
      } else {
        uv.y += uv.height - uh;
      }
      local.height = h;
      uv.height = uh;
    }
  }
  const Affine2 m = transform().WorldMatrix();
  Vec2 corners[4] = {m.Apply({local.x, local.y, 0}).xy(), m.Apply({local.x, local.y + local.height, 0}).xy(),
                     m.Apply({local.x + local.width, local.y + local.height, 0}).xy(),
                     m.Apply({local.x + local.width, local.y, 0}).xy()};
  list.AddQuad(texture, corners, uv, tint);
}

void Image::AddRadial(DrawList& list, TextureSource* texture, const Rect& local, Rect uv, Color tint, float amount) {
  // A fan of triangles from the centre to the rect's edge, with a vertex at every corner the
  // sweep passes so that the edge stays straight.
  static constexpr float ORIGIN_ANGLE[4] = {-PI / 2, 0, PI / 2, PI};
  float start = ORIGIN_ANGLE[static_cast<int>(fillOrigin) & 3];
  float sweep = amount * 2 * PI * (fillClockwise ? -1.f : 1.f);
  float hw = local.width / 2, hh = local.height / 2;
  float cornerAngles[4] = {std::atan2(hh, hw), std::atan2(hh, -hw), std::atan2(-hh, -hw), std::atan2(-hh, hw)};
  std::vector<float> angles{start};
  std::vector<float> crossed;
  for (float corner : cornerAngles) {
    for (int turn = -2; turn <= 2; ++turn) {
      float a = corner + static_cast<float>(turn) * 2 * PI;
      bool inside = sweep < 0 ? (a < start && a > start + sweep) : (a > start && a < start + sweep);
      if (inside) crossed.push_back(a);
    }
  }
  std::sort(crossed.begin(), crossed.end(), [&](float x, float y) { return sweep < 0 ? x > y : x < y; });
  angles.insert(angles.end(), crossed.begin(), crossed.end());
  angles.push_back(start + sweep);

  const Affine2 m = transform().WorldMatrix();
  auto vertex = [&](Vec2 p) {
    float fx = local.width > 0 ? (p.x - local.x) / local.width : 0;
    float fy = local.height > 0 ? (p.y - local.y) / local.height : 0;
    return DrawVertex{m.Apply({p.x, p.y, 0}).xy(), {uv.x + fx * uv.width, uv.y + (1 - fy) * uv.height}, tint};
  };
  std::vector<DrawVertex> vertices{vertex(local.Center())};
  std::vector<int> indices;
  for (float a : angles) vertices.push_back(vertex(EdgePoint(local, a)));
  for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) {
    indices.push_back(0);
    indices.push_back(i);
    indices.push_back(i + 1);
  }
  list.AddTriangles(texture, vertices, indices);
}

}  // namespace engine
