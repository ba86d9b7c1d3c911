#pragma once

#include <SDL_mixer.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioOutput.h"

namespace engine {

// The sound device through SDL_mixer. Every voice plays as a chunk on a mixer channel of its
// own; channels are added whenever all of them are busy. Clips are converted to the device's
// format on first use and kept until the device closes.
//
// A chunk cannot start part-way, so a voice that starts at a position plays a chunk that
// begins there: for a single play, a view into the converted samples from that position on;
// for a loop, a copy rotated so that it begins at the position and wraps around to it, which
// loops seamlessly from there.
class MixerAudioOutput : public AudioOutput {
 public:
  MixerAudioOutput() = default;
  ~MixerAudioOutput() override;
  MixerAudioOutput(const MixerAudioOutput&) = delete;
  MixerAudioOutput& operator=(const MixerAudioOutput&) = delete;

  std::string Open(const AudioOptions& options) override;
  void Close() override;
  std::string Describe() const override;
  bool IsDevice() const override { return true; }
  void Start(int voice, const std::shared_ptr<const AudioClip>& clip, int64_t fromSample, bool loop, float gain,
             bool paused) override;
  void Stop(int voice) override;
  void Release(int voice) override;
  void SetGain(int voice, float gain) override;
  void SetPaused(int voice, bool paused) override;
  void Update() override;

 private:
  using Samples = std::shared_ptr<const std::vector<Uint8>>;
  struct ConvertedClip {
    std::weak_ptr<const AudioClip> source;
    Samples samples;
  };
  // What plays on one mixer channel. A channel whose voice has been released keeps its chunk
  // (voice 0) until the mixer is done with it.
  struct Channel {
    int voice = 0;
    Mix_Chunk* chunk = nullptr;
    Samples samples;
  };

  Samples Converted(const std::shared_ptr<const AudioClip>& clip);
  int PlayOnFreeChannel(Mix_Chunk* chunk, bool loop);
  void FreeChannel(Channel& channel);
  int IndexOf(int voice) const;

  bool open_ = false;
  int frequency_ = 0;
  int channelCount_ = 0;
  Uint16 format_ = 0;
  int frameBytes_ = 0;
  std::unordered_map<const AudioClip*, ConvertedClip> converted_;
  std::vector<Channel> channels_;
  std::unordered_map<int, int> channelOfVoice_;
};

}  // namespace engine
