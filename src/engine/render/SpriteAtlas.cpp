#include "engine/render/SpriteAtlas.h"

#include <algorithm>
#include <filesystem>

#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/render/SpriteAssets.h"

namespace engine {

namespace {

// Kept by folder, so that a new assets root reads its own atlases.
std::map<std::string, std::shared_ptr<SpriteAtlas>, std::less<>>& Atlases() {
  static std::map<std::string, std::shared_ptr<SpriteAtlas>, std::less<>> atlases;
  return atlases;
}

}  // namespace

std::shared_ptr<SpriteAtlas> SpriteAtlas::Get(std::string_view name) {
  auto& atlases = Atlases();
  std::string folder = Assets::PathOf("atlases/" + std::string(name));
  std::string key = folder.empty() ? std::string(name) : folder;
  if (auto it = atlases.find(key); it != atlases.end()) return it->second;
  std::error_code ec;
  std::shared_ptr<SpriteAtlas> atlas;
  if (name.empty() || name.find('/') != std::string_view::npos || folder.empty() ||
      !std::filesystem::is_directory(folder, ec)) {
    Log::Error("SpriteAtlas: missing atlas \"", name, "\" (", folder, ")");
  } else {
    atlas = std::make_shared<SpriteAtlas>();
    atlas->name_ = std::string(name);
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
      if (entry.is_regular_file() && entry.path().extension() == ".png")
        atlas->names_.push_back(entry.path().stem().string());
    std::sort(atlas->names_.begin(), atlas->names_.end());
  }
  atlases.emplace(std::move(key), atlas);
  return atlas;
}

SpritePtr SpriteAtlas::GetSprite(std::string_view spriteName) {
  if (auto it = loaded_.find(spriteName); it != loaded_.end()) return it->second;
  SpritePtr sprite;
  if (std::find(names_.begin(), names_.end(), spriteName) == names_.end()) {
    Log::Error("SpriteAtlas: atlas \"", name_, "\" has no sprite \"", spriteName, "\"");
  } else {
    std::string file = "atlases/" + name_ + "/" + std::string(spriteName) + ".png";
    sprite = SpriteAssets::LoadFile(std::string(SpriteAssets::ATLAS_PREFIX) + name_ + "/" + std::string(spriteName), file);
  }
  loaded_.emplace(std::string(spriteName), sprite);
  return sprite;
}

void SpriteAtlas::ReleaseUnused() {
  std::erase_if(Atlases(), [](const auto& entry) { return entry.second.use_count() <= 1; });
}

}  // namespace engine
