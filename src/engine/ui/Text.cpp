#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/text/TextSystem.h"
#include "engine/ui/LetterSpacing.h"

namespace engine {
namespace {

std::string& DefaultLocaleSlot() {
  static std::string locale;
  return locale;
}

int WholeSize(float size) { return std::clamp(int(std::lround(size)), 1, FontLibrary::MAX_PIXEL_SIZE); }

// Whether two settings give the same layout; the colour is not part of it, since the text's
// colour tints the drawn characters instead.
bool SameLayout(const TextSettings& a, const TextSettings& b) {
  return a.font == b.font && a.size == b.size && a.width == b.width && a.height == b.height &&
         a.horizontal == b.horizontal && a.vertical == b.vertical && a.letterSpacing == b.letterSpacing &&
         a.lineSpacing == b.lineSpacing && a.wrap == b.wrap && a.autoSize == b.autoSize && a.minSize == b.minSize &&
         a.maxSize == b.maxSize && a.locale == b.locale && a.richText == b.richText;
}

Color Multiply(SDL_Color c, Color tint) {
  return {c.r / 255.f * tint.r, c.g / 255.f * tint.g, c.b / 255.f * tint.b, c.a / 255.f * tint.a};
}

}  // namespace

ENGINE_REGISTER_COMPONENT(Text);

void Text::SetDefaultLocale(std::string locale) { DefaultLocaleSlot() = std::move(locale); }
const std::string& Text::defaultLocale() { return DefaultLocaleSlot(); }

TextSettings Text::Settings() const {
  TextSettings s;
  s.font = font;
  s.size = WholeSize(fontSize);
  // The margins narrow the area the text lays out in; when they leave nothing of a rect that
  // has a size, the text still gets a sliver rather than the unbounded area a size of zero
  // stands for.
  Rect r = transform().rect();
  s.width = r.width > 0 ? std::max(r.width - margin.horizontal(), 1.f) : r.width;
  s.height = r.height > 0 ? std::max(r.height - margin.vertical(), 1.f) : r.height;
  int column = int(alignment) % 3, row = int(alignment) / 3;
  s.horizontal = column == 0 ? HorizontalAlignment::Left : column == 1 ? HorizontalAlignment::Center : HorizontalAlignment::Right;
  s.vertical = row == 0 ? VerticalAlignment::Top : row == 1 ? VerticalAlignment::Middle : VerticalAlignment::Bottom;
  s.letterSpacing = characterSpacing;
  if (const LetterSpacing* effect = gameObject()->GetComponent<LetterSpacing>(); effect != nullptr && effect->enabled())
    s.letterSpacing += effect->spacing;
  s.lineSpacing = lineSpacing;
  s.wrap = wordWrapping;
  s.autoSize = enableAutoSizing;
  s.minSize = WholeSize(fontSizeMin);
  s.maxSize = std::max(s.minSize, WholeSize(fontSizeMax));
  s.locale = locale.empty() ? defaultLocale() : locale;
  s.richText = richText;
  return s;
}

const TextLayout& Text::layout() const {
  TextSettings settings = Settings();
  if (!layout_ || laidOutText_ != text || !SameLayout(*laidOutSettings_, settings)) {
    layout_ = TextSystem::Get().layouts().Get(text, settings);
    laidOutText_ = text;
    laidOutSettings_ = std::move(settings);
  }
  return *layout_;
}

Text::PreferredSizes& Text::Preferred() const {
  TextSettings settings = Settings();
  if (!preferred_ || preferred_->text != text || !SameLayout(preferred_->settings, settings))
    preferred_ = PreferredSizes{text, std::move(settings), std::nullopt, std::nullopt};
  return *preferred_;
}

float Text::preferredWidth() const {
  PreferredSizes& sizes = Preferred();
  if (!sizes.width) sizes.width = TextSystem::Get().layouter().PreferredWidth(text, sizes.settings);
  return *sizes.width + margin.horizontal();
}

float Text::preferredHeight() const {
  PreferredSizes& sizes = Preferred();
  if (!sizes.height)
    sizes.height = TextSystem::Get().layouter().PreferredHeight(text, sizes.settings, sizes.settings.width);
  return *sizes.height + margin.vertical();
}

Vec2 Text::renderedSize() const {
  const TextLayout& l = layout();
  return {l.width, l.height};
}

Vec2 Text::ToLocal(float x, float y) const {
  Rect r = transform().rect();
  return {r.x + margin.left + x, r.y + r.height - margin.top - y};
}

void Text::PopulateDraw(DrawList& list, float groupAlpha) {
  Color tint = DrawColor(groupAlpha);
  if (tint.a <= 0 || text.empty()) return;
  const TextLayout& l = layout();
  TextSystem& system = TextSystem::Get();
  TextMesh::Build(l, vertexHook, quads_);
  const Affine2 m = transform().WorldMatrix();
  for (const CharacterQuad& quad : quads_) {
    const AtlasGlyph* glyph = system.atlas().Find(quad.glyph);
    if (glyph == nullptr) continue;
    const SDL_Surface* page = system.atlas().Page(glyph->page);
    const float u0 = float(glyph->rect.x) / float(page->w), v0 = float(glyph->rect.y) / float(page->h);
    const float u1 = float(glyph->rect.x + glyph->rect.w) / float(page->w);
    const float v1 = float(glyph->rect.y + glyph->rect.h) / float(page->h);
    const Color color = Multiply(quad.color, tint);
    // The character's corners (top-left, top-right, bottom-right, bottom-left) go to the draw list
    // as a quad's do, bottom-left first, with the texture coordinates as they are (see WorldText).
    static constexpr int CORNER_ORDER[4] = {3, 0, 1, 2};
    const Vec2 uv[4] = {{u0, v1}, {u0, v0}, {u1, v0}, {u1, v1}};
    DrawVertex vertices[4];
    for (int k = 0; k < 4; ++k) {
      const SDL_FPoint& corner = quad.corners[CORNER_ORDER[k]];
      Vec2 local = ToLocal(corner.x, corner.y);
      vertices[k] = {m.Apply({local.x, local.y, 0}).xy(), uv[k], color};
    }
    list.AddTriangles(system.PageTexture(glyph->page), vertices, DrawList::QUAD_INDICES);
  }
}

void Text::SetDisplayedText(const std::string& shown) {
  richText = false;
  text = shown;
}

std::optional<Rect> Text::CaretRect(int byteOffset) const {
  const TextLayout& l = layout();
  if (l.lines.empty()) return std::nullopt;
  FontLibrary& fonts = TextSystem::Get().fonts();
  // The pen position where a character starts, from its drawn box and its glyph's bearing.
  auto penOf = [&fonts](const TextQuad& q) { return q.x - float(fonts.Glyph(q.glyph).minX - GLYPH_PADDING); };
  const TextLine* line = &l.lines.back();
  float x = line->left;
  auto next = std::find_if(l.quads.begin(), l.quads.end(),
                           [byteOffset](const TextQuad& q) { return int(q.sourceOffset) >= byteOffset; });
  if (next != l.quads.end()) {
    line = &l.lines[std::size_t(next->line)];
    x = penOf(*next);
  } else if (!l.quads.empty() && !(byteOffset > 0 && std::size_t(byteOffset) <= text.size() &&
                                   text[std::size_t(byteOffset) - 1] == '\n')) {
    // After the last character: where its advance ends, on its line.
    const TextQuad& last = l.quads.back();
    line = &l.lines[std::size_t(last.line)];
    x = penOf(last) + float(fonts.Glyph(last.glyph).advance);
  }
  Vec2 bottomLeft = ToLocal(x, line->top + line->height);
  return Rect{bottomLeft.x, bottomLeft.y, 0, line->height};
}

}  // namespace engine
