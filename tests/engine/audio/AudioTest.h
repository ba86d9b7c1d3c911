#pragma once

#include "AudioTestClips.h"
#include "engine/Assets.h"
#include "engine/audio/AudioClipCache.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "support/EngineTest.h"

namespace testsupport {

// An engine with the silent audio backend, a one-second clip at 8000 Hz (so one frame of
// 1/60 s moves a source on by 133.3 samples) and a source to play it.
class AudioTest : public EngineTest {
 protected:
  static constexpr int RATE = 8000;

  void SetUp() override {
    engine::Assets::SetRoot(EGO_TEST_FIXTURE_DIR "/engine");
    engine::AudioClipCache::Clear();
    source = engine::GameObject::Create("Speaker")->AddComponent<engine::AudioSource>();
    source->SetClip(clip);
  }
  void TearDown() override { engine::AudioClipCache::Clear(); }

  double PositionOf(int voice) const { return audio.Voice(voice)->position; }

  engine::AudioSystem audio{engine::AudioOptions{.backend = engine::AudioBackend::Silent}};
  std::shared_ptr<const engine::AudioClip> clip = ToneClip("second.wav", RATE, RATE);
  engine::AudioSource* source = nullptr;
};

}  // namespace testsupport
