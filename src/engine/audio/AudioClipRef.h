#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/FieldCodec.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipCache.h"

namespace engine {

// A component's clip field: written in scene files as the clip's asset name (or null), and
// decoded through the clip cache only when first needed, so that a scene loads even when one
// of its clips is missing (the error is logged when the clip is wanted). A clip handed over
// by code is kept as it is, and copies of the component share it.
struct AudioClipRef {
  std::string name;
  std::shared_ptr<const AudioClip> clip;

  AudioClipRef() = default;
  explicit AudioClipRef(std::shared_ptr<const AudioClip> c) : name(c ? c->name() : std::string()), clip(std::move(c)) {}

  // The clip, or null when none is set or it cannot be loaded.
  const std::shared_ptr<const AudioClip>& Resolve() {
    if (!clip && !name.empty()) {
      auto loaded = AudioClipCache::Get(name);
      if (loaded) clip = *loaded.value;
    }
    return clip;
  }
};

template <>
struct FieldCodec<AudioClipRef> {
  static bool Read(const nlohmann::json& v, AudioClipRef& out, FieldReadContext& ctx) {
    out = AudioClipRef();
    if (v.is_null()) return true;
    if (!v.is_string()) return ctx.Fail("expected a clip's asset name"), false;
    out.name = v.get<std::string>();
    return true;
  }
  static void Copy(AudioClipRef& target, const AudioClipRef& source, const CloneMap&) { target = source; }
};

}  // namespace engine
