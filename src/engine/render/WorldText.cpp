#include "engine/render/WorldText.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/text/TextSystem.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(WorldText);

TextSettings WorldText::Settings() const {
  TextSettings s;
  s.font = font;
  s.size = std::max(1, static_cast<int>(fontSize + 0.5f));
  s.width = size.x;
  s.height = size.y;
  int anchor = static_cast<int>(alignment);
  static constexpr HorizontalAlignment HORIZONTAL[3] = {HorizontalAlignment::Left, HorizontalAlignment::Center,
                                                        HorizontalAlignment::Right};
  static constexpr VerticalAlignment VERTICAL[3] = {VerticalAlignment::Top, VerticalAlignment::Middle,
                                                    VerticalAlignment::Bottom};
  s.horizontal = HORIZONTAL[anchor % 3];
  s.vertical = VERTICAL[anchor / 3];
  s.letterSpacing = characterSpacing;
  s.lineSpacing = lineSpacing;
  s.wrap = wordWrapping && size.x > 0;
  s.locale = locale.empty() ? Text::defaultLocale() : locale;
  // The colour is the characters' own outside <color> tags, and a tag replaces it: a dark
  // line on a pale sprite can still show one word in red. Its alpha is left to the drawing,
  // so that a fade does not lay the text out again.
  auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
  s.color = {byte(color.r), byte(color.g), byte(color.b), 255};
  return s;
}

const TextLayout& WorldText::layout() {
  layout_ = TextSystem::Get().layouts().Get(text, Settings());
  return *layout_;
}

Rect WorldText::LocalBounds() {
  if (pixelsPerUnit <= 0) return {};
  const TextLayout& l = layout();
  float w = size.x > 0 ? size.x : l.width;
  float h = size.y > 0 ? size.y : l.height;
  float unit = 1.f / pixelsPerUnit;
  return {-pivot.x * w * unit, -pivot.y * h * unit, w * unit, h * unit};
}

void WorldText::PopulateDraw(DrawList& list, const Camera& camera) {
  if (text.empty() || color.a <= 0 || pixelsPerUnit <= 0) return;
  Rect bounds = LocalBounds();
  TextSystem& system = TextSystem::Get();
  TextMesh::Build(*layout_, vertexHook, quads_);
  // Layout points run from the rectangle's top left with y down; the object's space has y up.
  float unit = 1.f / pixelsPerUnit;
  float left = bounds.x, top = bounds.y + bounds.height;
  Affine2 world = transform().WorldMatrix();
  for (const CharacterQuad& q : quads_) {
    const AtlasGlyph* glyph = system.atlas().Find(q.glyph);
    if (glyph == nullptr) continue;
    Vec2 local[4];
    for (int i = 0; i < 4; ++i) local[i] = {left + q.corners[i].x * unit, top - q.corners[i].y * unit};
    Vec2 screen[4];
    // Every character lies in the object's plane, so one behind the camera means all are.
    if (!ProjectQuad(camera, world, local, screen)) return;
    const SDL_Surface* page = system.atlas().Page(glyph->page);
    float u0 = static_cast<float>(glyph->rect.x) / static_cast<float>(page->w);
    float v0 = static_cast<float>(glyph->rect.y) / static_cast<float>(page->h);
    float u1 = static_cast<float>(glyph->rect.x + glyph->rect.w) / static_cast<float>(page->w);
    float v1 = static_cast<float>(glyph->rect.y + glyph->rect.h) / static_cast<float>(page->h);
    Color c{static_cast<float>(q.color.r) / 255.f, static_cast<float>(q.color.g) / 255.f,
            static_cast<float>(q.color.b) / 255.f, color.a * static_cast<float>(q.color.a) / 255.f};
    // The character's corners run top-left, top-right, bottom-right, bottom-left; they go to the
    // draw list as a quad's do (bottom-left first), so that the draw list knows an upright
    // character for the rectangle it is and the software renderer draws it straight into its
    // picture. The texture coordinates are passed as they are: a sum such as u0 + width may fall
    // short of u1 and lose the glyph's last texel.
    const DrawVertex v[4] = {{screen[3], {u0, v1}, c},
                             {screen[0], {u0, v0}, c},
                             {screen[1], {u1, v0}, c},
                             {screen[2], {u1, v1}, c}};
    list.AddTriangles(system.PageTexture(glyph->page), v, DrawList::QUAD_INDICES);
  }
}

}  // namespace engine
