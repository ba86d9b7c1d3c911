#pragma once

#include <memory>
#include <string_view>

#include "engine/Assets.h"
#include "engine/audio/AudioClip.h"

namespace engine {

// Decoded clips by asset name, so that every source naming a clip shares one copy of its
// samples. Entries are keyed by the asset's full path, so a change of the assets folder never
// serves a clip of the old one. A clip that fails to load is remembered too: its error is
// logged once, on the first request, and returned again without touching the disk.
class AudioClipCache {
 public:
  static AssetResult<std::shared_ptr<const AudioClip>> Get(std::string_view assetName);
  // Forgets the clips no source holds and the remembered failures (low memory).
  static void ReleaseUnused();
  // Forgets every entry; clips still held by sources stay valid.
  static void Clear();
};

}  // namespace engine
