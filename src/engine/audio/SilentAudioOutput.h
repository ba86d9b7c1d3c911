#pragma once

#include "engine/audio/AudioOutput.h"

namespace engine {

// The output for machines without a sound device (and for tests): nothing is heard, while the
// audio system still keeps every voice's position, volume and end exactly as with a device.
class SilentAudioOutput : public AudioOutput {
 public:
  std::string Open(const AudioOptions&) override { return {}; }
  void Close() override {}
  std::string Describe() const override { return "the silent backend"; }
  bool IsDevice() const override { return false; }
  void Start(int, const std::shared_ptr<const AudioClip>&, int64_t, bool, float, bool) override {}
  void Stop(int) override {}
  void Release(int) override {}
  void SetGain(int, float) override {}
  void SetPaused(int, bool) override {}
  void Update() override {}
};

}  // namespace engine
