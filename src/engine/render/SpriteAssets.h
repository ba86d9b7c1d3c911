#pragma once

#include <string>
#include <string_view>

#include "engine/render/Sprite.h"

namespace engine {

// Sprites by name. A plain name is a picture under the assets folder without its extension
// ("sprites/es_smile" reads "sprites/es_smile.png"; the build draws every SVG of the assets
// into such a PNG); "atlas:Name/sprite" is the sprite of an atlas (SpriteAtlas). A missing
// sprite is reported once, naming it, and reads as null: whatever shows it draws nothing.
// Sprites are kept by their file's full path, so a new assets folder reads its own.
class SpriteAssets {
 public:
  static constexpr std::string_view ATLAS_PREFIX = "atlas:";

  static SpritePtr Get(std::string_view name);
  // Reads one picture file as a whole-image sprite (no caching; Get and atlases cache).
  static SpritePtr LoadFile(const std::string& spriteName, const std::string& assetFile);
  // Drops every cached sprite that nothing else holds (low memory) and the remembered
  // failures, so that a sprite added since is found.
  static void ReleaseUnused();
  // Forgets every cached sprite; sprites still held stay valid.
  static void Clear();
};

}  // namespace engine
