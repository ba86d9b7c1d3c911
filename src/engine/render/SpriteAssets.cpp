#include "engine/render/SpriteAssets.h"

#include <map>

#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteImage.h"

namespace engine {
namespace {

std::map<std::string, SpritePtr, std::less<>>& Cache() {
  static std::map<std::string, SpritePtr, std::less<>> cache;
  return cache;
}

const bool RELEASE_REGISTERED = Assets::AddReleaseHandler([] { SpriteAssets::ReleaseUnused(); });

// The cache key of a sprite name: its picture's full path, or the atlas's folder and sprite.
std::string CacheKey(std::string_view name) {
  if (name.starts_with(SpriteAssets::ATLAS_PREFIX)) return std::string(name) + "@" + Assets::Root();
  std::string path = Assets::PathOf(std::string(name) + ".png");
  return path.empty() ? std::string(name) : path;
}

}  // namespace

SpritePtr SpriteAssets::LoadFile(const std::string& spriteName, const std::string& assetFile) {
  std::string path = Assets::PathOf(assetFile);
  if (path.empty()) {
    Log::Error("SpriteAssets: sprite name refused: \"", spriteName, "\"");
    return nullptr;
  }
  if (!Assets::Exists(assetFile)) {
    Log::Error("SpriteAssets: missing sprite \"", spriteName, "\" (", path, ")");
    return nullptr;
  }
  std::string error;
  auto image = SpriteImage::Load(spriteName, path, &error);
  if (!image) {
    Log::Error("SpriteAssets: ", error);
    return nullptr;
  }
  auto sprite = std::make_shared<Sprite>();
  sprite->name = spriteName;
  sprite->region = {0, 0, static_cast<float>(image->width()), static_cast<float>(image->height())};
  sprite->image = std::move(image);
  return sprite;
}

SpritePtr SpriteAssets::Get(std::string_view name) {
  if (name.empty()) return nullptr;
  auto& cache = Cache();
  std::string key = CacheKey(name);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  SpritePtr sprite;
  if (name.starts_with(ATLAS_PREFIX)) {
    std::string_view rest = name.substr(ATLAS_PREFIX.size());
    size_t slash = rest.find('/');
    if (slash == std::string_view::npos) {
      Log::Error("SpriteAssets: \"", name, "\" names no sprite (expected atlas:Atlas/sprite)");
    } else if (auto atlas = SpriteAtlas::Get(rest.substr(0, slash))) {
      sprite = atlas->GetSprite(rest.substr(slash + 1));
    }
  } else {
    sprite = LoadFile(std::string(name), std::string(name) + ".png");
  }
  cache.emplace(std::move(key), sprite);
  return sprite;
}

void SpriteAssets::ReleaseUnused() {
  // The atlases go first: an atlas keeps the sprites it has read, so only once an unused atlas
  // is gone are its sprites held by nothing but this cache.
  SpriteAtlas::ReleaseUnused();
  std::erase_if(Cache(), [](const auto& entry) { return entry.second.use_count() <= 1; });
}

void SpriteAssets::Clear() { Cache().clear(); }

}  // namespace engine
