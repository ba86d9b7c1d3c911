#pragma once

#include <SDL2/SDL_pixels.h>

#include <cstdint>
#include <vector>

#include "engine/text/FontLibrary.h"

namespace engine {

// One drawn character. Coordinates are pixels in the text's rectangle: origin at its top
// left, y pointing down. The box is the glyph's image before rotation; the renderer turns it
// by `rotation` degrees (anticlockwise on screen) about the pivot, the centre of the
// character's cell.
struct TextQuad {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
  float pivotX = 0.0f;
  float pivotY = 0.0f;
  float rotation = 0.0f;
  SDL_Color color{255, 255, 255, 255};
  GlyphRef glyph;
  // The character as written; the glyph's code point differs when it is the replacement.
  char32_t character = 0;
  // Index of the character in the text with its tags removed.
  int charIndex = 0;
  // Byte offset of the character in the source text.
  std::uint32_t sourceOffset = 0;
  int line = 0;
};

struct TextLine {
  int firstQuad = 0;
  int quadCount = 0;
  // Where the line starts after alignment, and its width without trailing spaces.
  float left = 0.0f;
  float width = 0.0f;
  float top = 0.0f;
  float baseline = 0.0f;
  float height = 0.0f;
};

// A text laid out in its rectangle: lines and character quads, ready to draw.
struct TextLayout {
  // The base size used, in pixels (the size found when sizing automatically).
  int fontSize = 0;
  // The extent of the text: its widest line, and from the top of the first line to the
  // bottom of the last one's descent.
  float width = 0.0f;
  float height = 0.0f;
  // Whether the text fits its rectangle at this size: no line wider than the rectangle, no
  // word cut for lack of a place to break, not taller than the rectangle. A text sized
  // automatically that does not fit even at the minimum size is laid out at the minimum and
  // overflows.
  bool fits = true;
  std::vector<TextLine> lines;
  std::vector<TextQuad> quads;
};

}  // namespace engine
