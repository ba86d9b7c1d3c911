#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

// A named set of sprites: the folder "atlases/<name>/" under the assets, one picture per
// sprite, each sprite named after its file without the extension. Sprites are read when the
// atlas is first asked for them and kept with it.
class SpriteAtlas {
 public:
  // The atlas of that name, read on first use; null (and a log line naming it) when the
  // folder does not exist.
  static std::shared_ptr<SpriteAtlas> Get(std::string_view name);
  // Drops the atlases nothing else holds, with the sprites only they held, and the remembered
  // missing atlases, so that an atlas added since is found (low memory).
  static void ReleaseUnused();

  const std::string& name() const { return name_; }
  // The sprite of that name; null (and a log line naming atlas and sprite) when missing.
  SpritePtr GetSprite(std::string_view spriteName);
  std::vector<std::string> SpriteNames() const { return names_; }
  int spriteCount() const { return static_cast<int>(names_.size()); }

 private:
  std::string name_;
  std::vector<std::string> names_;
  std::map<std::string, SpritePtr, std::less<>> loaded_;
};

}  // namespace engine
