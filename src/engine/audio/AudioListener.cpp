#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(AudioListener);

void AudioListener::SetVolume(float volume) {
  volume_ = AudioSystem::ClampVolume(volume);
  if (isActiveAndEnabled()) Apply();
}

void AudioListener::SetPause(bool pause) {
  pause_ = pause;
  if (isActiveAndEnabled()) Apply();
}

// A volume read from a scene file is clamped like one set by code before it is handed over.
void AudioListener::OnEnable() { SetVolume(volume_); }

void AudioListener::Apply() const {
  if (!AudioSystem::Exists()) return;
  AudioSystem::Current().SetMasterVolume(volume_);
  AudioSystem::Current().SetPaused(pause_);
}

}  // namespace engine
