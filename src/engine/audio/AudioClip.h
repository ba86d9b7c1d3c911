#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Assets.h"

namespace engine {

// A decoded sound: interleaved signed 16-bit samples at the file's own rate and channel count.
// Positions are counted in sample frames of this rate (one frame holds one sample per
// channel), so they can be computed and kept without an audio device; the device backend
// converts the samples to its own format when it first plays the clip.
class AudioClip {
 public:
  // Decodes a WAV or Ogg Vorbis asset. A missing, refused or undecodable file is an error
  // that names the asset.
  static AssetResult<std::shared_ptr<const AudioClip>> Load(std::string_view assetName);
  // Decodes the bytes of a WAV or Ogg Vorbis file; the name is used in errors and kept.
  static AssetResult<std::shared_ptr<const AudioClip>> Decode(std::string name, std::string_view bytes);

  const std::string& name() const { return name_; }
  int frequency() const { return frequency_; }
  int channels() const { return channels_; }
  // The length in sample frames.
  int64_t samples() const { return static_cast<int64_t>(pcm_.size()) / channels_; }
  double length() const { return static_cast<double>(samples()) / frequency_; }
  const std::vector<int16_t>& pcm() const { return pcm_; }

 private:
  AudioClip(std::string name, int frequency, int channels, std::vector<int16_t> pcm)
      : name_(std::move(name)), frequency_(frequency), channels_(channels), pcm_(std::move(pcm)) {}

  std::string name_;
  int frequency_;
  int channels_;
  std::vector<int16_t> pcm_;
};

}  // namespace engine
