#pragma once

#include <SDL2/SDL_pixels.h>
#include <SDL2/SDL_rect.h>

#include <functional>
#include <vector>

#include "engine/text/TextLayout.h"

namespace engine {

// The four corners of one character as it will be drawn, in the text's own coordinates
// (pixels, y down): top left, top right, bottom right, bottom left of the glyph image.
struct CharacterQuad {
  SDL_FPoint corners[4]{};
  SDL_Color color{255, 255, 255, 255};
  GlyphRef glyph;
  char32_t character = 0;
  // Index of the character in the text with its tags removed (TextQuad::charIndex).
  int index = 0;

  SDL_FPoint Centre() const;
  void Move(float dx, float dy);
  // Scales about the quad's centre.
  void Scale(float factor);
  // Turns about the quad's centre, anticlockwise on screen for positive degrees.
  void Rotate(float degrees);
};

// Called for every character before it is drawn; it may move, scale, turn or recolour the
// quad. Mesh effects (wavy lines, characters popping in) run here each frame on a layout that
// does not change.
using VertexHook = std::function<void(CharacterQuad&)>;

// A 2D affine transform from text coordinates to the target's pixels.
struct TextTransform {
  // x' = a x + c y + tx,  y' = b x + d y + ty
  float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

  static TextTransform Translation(float x, float y);
  // Anticlockwise on screen for positive degrees, about the origin.
  static TextTransform Rotation(float degrees);
  static TextTransform Scaling(float x, float y);

  // `outer * inner` applies inner first.
  TextTransform operator*(const TextTransform& inner) const;
  SDL_FPoint Apply(SDL_FPoint point) const;
};

// Turns a layout's quads into the corners that are drawn: each quad rotated about its pivot,
// then given to the hook.
class TextMesh {
 public:
  static void Build(const TextLayout& layout, const VertexHook& hook, std::vector<CharacterQuad>& out);
};

}  // namespace engine
