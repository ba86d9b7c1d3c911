#pragma once

#include <SDL2/SDL_pixels.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

// A length written in a tag: in pixels ("24" or "24px"), in percent of the text's own size
// ("50%"), or in em of the text's own size ("1.5em"). `None` means the tag is not in effect.
struct RichLength {
  enum class Unit : std::uint8_t { None, Pixels, Percent, Em };
  Unit unit = Unit::None;
  float value = 0.0f;

  bool Set() const { return unit != Unit::None; }
  // The length in pixels for a text whose size is `em` pixels.
  float Resolve(float em) const;
};

// What the open tags say about one character.
struct RichStyle {
  RichLength size;
  RichLength monospace;
  bool hasColor = false;
  SDL_Color color{255, 255, 255, 255};
  float rotation = 0.0f;
};

struct RichChar {
  char32_t codePoint = 0;
  // Byte offset of the character in the source text; for a "<br>", of the tag.
  std::uint32_t sourceOffset = 0;
  RichStyle style;
};

// Parses the rich-text tags of the game's texts:
//
//   <size=N>, <size=N%>, <size=Nem>            text size (pixels, of the base size, in em)
//   <color=#RRGGBB>, <color=#RRGGBBAA>         colour (also #RGB and #RGBA)
//   <mspace=N>, <mspace=Nem>                   every character advances exactly N, centred
//   <rotate=D>                                 characters turned D degrees about their centre
//                                              (positive turns anticlockwise on screen)
//   </size> </color> </mspace> </rotate>       end the innermost tag of that kind
//   <br>                                       line break
//
// Tag names are case-insensitive and values may be quoted. Tags nest. Anything else that
// starts with "<" (an unknown tag, a bad value, no closing ">") is ordinary text and shown as
// written, which is what a player would see; a closing tag with nothing open is dropped.
// Malformed UTF-8 becomes U+FFFD.
class RichText {
 public:
  static std::vector<RichChar> Parse(std::string_view text);
  // The characters of a text whose tags are not to be read (what a player types), each in
  // the plain style.
  static std::vector<RichChar> Plain(std::string_view text);
};

}  // namespace engine
