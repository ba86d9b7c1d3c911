/*
 * Keeps load results in one process-wide map and returns copies of them, which share the clip's
 * samples.
 */
#include "engine/audio/AudioClipCache.h"

#include <map>
#include <string>

#include "engine/Log.h"

namespace engine {
namespace {

// Built on first use, so it does not depend on the order in which static objects are initialised.
std::map<std::string, AssetResult<std::shared_ptr<const AudioClip>>, std::less<>>& Entries() {
  static std::map<std::string, AssetResult<std::shared_ptr<const AudioClip>>, std::less<>> entries;
  return entries;
}

const bool RELEASE_REGISTERED = Assets::AddReleaseHandler([] { AudioClipCache::ReleaseUnused(); });

}  // namespace

AssetResult<std::shared_ptr<const AudioClip>> AudioClipCache::Get(std::string_view assetName) {
  std::string path = Assets::PathOf(assetName);
  // Load is called here only for its error; without a path there is no key to remember it under.
  if (path.empty()) {
    AssetResult<std::shared_ptr<const AudioClip>> refused = AudioClip::Load(assetName);
    Log::Error(refused.error);
    return refused;
  }
  auto& entries = Entries();
  auto it = entries.find(path);
  if (it == entries.end()) {
    it = entries.emplace(path, AudioClip::Load(assetName)).first;
    if (!it->second) Log::Error(it->second.error);
  }
  return it->second;
}

void AudioClipCache::ReleaseUnused() {
  // A count of 1 means that only the map holds the clip.
  std::erase_if(Entries(), [](const auto& entry) { return !entry.second || entry.second.value->use_count() <= 1; });
}

void AudioClipCache::Clear() { Entries().clear(); }

}  // namespace engine
