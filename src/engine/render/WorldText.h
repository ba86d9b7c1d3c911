#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/AnimatedGraphic.h"
#include "engine/render/WorldRenderer.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextLayouter.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Text.h"

namespace engine {

// A text in the world under the camera, such as the lettering on a sign that moves in depth.
// It is laid out by the shared text engine (TextSystem) in text pixels, in a rectangle of
// `size` (0 leaves that side unbounded) placed by `pivot` at the object's position, and shown
// at one world unit per pixelsPerUnit text pixels, like a sprite. So at larger depth it
// shrinks towards the vanishing point with everything else, and it is sorted with sprites by
// layer and order (a text over a sprite takes a higher order than the sprite).
//
// Rich-text tags, letter and line spacing (hundredths of an em) and alignment mean what they
// mean on a canvas text; `color` is the colour of characters outside <color> tags. An unchanged text is laid out once and its glyphs rasterised once; a
// vertex hook, when set, adjusts each character every time it is drawn.
class WorldText : public WorldRenderer, public AnimatedGraphic {
 public:
  std::string text;
  std::string font{FontLibrary::DEFAULT_FONT};
  float fontSize = 36;
  Color color = Color::White();
  TextAnchor alignment = TextAnchor::MiddleCenter;
  float characterSpacing = 0;
  float lineSpacing = 0;
  bool wordWrapping = true;
  Vec2 size{0, 0};
  Vec2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100;
  // The ICU locale for line breaking; empty takes the canvas texts' default locale.
  std::string locale;
  VertexHook vertexHook;

  void SetText(std::string value) { text = std::move(value); }
  void SetFont(std::string name) { font = std::move(name); }
  void SetFontSize(float value) { fontSize = value; }
  void SetLineSpacing(float value) { lineSpacing = value; }

  TextSettings Settings() const;
  // The layout as it will be drawn, from the shared layout cache (so laid out again only when
  // the text or a setting changed).
  const TextLayout& layout();
  // The text's rectangle in the object's space (world units): the given size, or the laid
  // out extent along a side left unbounded.
  Rect LocalBounds();

  void PopulateDraw(DrawList& list, const Camera& camera) override;

  Color AnimatedColor() const override { return color; }
  void SetAnimatedColor(Color c) override { color = c; }

  template <class Self>
  static void DeclareFields(FieldList<Self>& f) {
    WorldRenderer::DeclareFields(f);
    f.Add("text", &WorldText::text)
        .Add("font", &WorldText::font)
        .Add("fontSize", &WorldText::fontSize)
        .Add("color", &WorldText::color)
        .Add("alignment", &WorldText::alignment)
        .Add("characterSpacing", &WorldText::characterSpacing)
        .Add("lineSpacing", &WorldText::lineSpacing)
        .Add("wordWrapping", &WorldText::wordWrapping)
        .Add("size", &WorldText::size)
        .Add("pivot", &WorldText::pivot)
        .Add("pixelsPerUnit", &WorldText::pixelsPerUnit)
        .Add("locale", &WorldText::locale);
  }

 private:
  // Held so that the layout stays valid while it is drawn, whatever the shared cache drops.
  std::shared_ptr<const TextLayout> layout_;
  std::vector<CharacterQuad> quads_;
};

}  // namespace engine
