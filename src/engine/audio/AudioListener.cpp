#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <vector>

#include "engine/audio/AudioSystem.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(AudioListener);

namespace {

// The enabled listeners in the order they were enabled; the last one is heard.
std::vector<const AudioListener*>& EnabledListeners() {
  static std::vector<const AudioListener*> listeners;
  return listeners;
}

}  // namespace

void AudioListener::SetVolume(float volume) {
  volume_ = AudioSystem::ClampVolume(volume);
  if (isActiveAndEnabled()) Apply();
}

void AudioListener::SetPause(bool pause) {
  pause_ = pause;
  if (isActiveAndEnabled()) Apply();
}

void AudioListener::OnEnable() {
  auto& listeners = EnabledListeners();
  std::erase(listeners, this);
  listeners.push_back(this);
  // A volume read from a scene file is clamped like one set by code before it is handed over.
  SetVolume(volume_);
}

void AudioListener::OnDisable() {
  auto& listeners = EnabledListeners();
  const bool wasHeard = !listeners.empty() && listeners.back() == this;
  std::erase(listeners, this);
  if (!wasHeard) return;
  if (!listeners.empty()) {
    listeners.back()->Apply();
  } else if (AudioSystem::Exists()) {
    AudioSystem::Current().SetMasterVolume(1);
    AudioSystem::Current().SetPaused(false);
  }
}

void AudioListener::Apply() const {
  if (!AudioSystem::Exists()) return;
  const auto& listeners = EnabledListeners();
  if (listeners.empty() || listeners.back() != this) return;
  AudioSystem::Current().SetMasterVolume(volume_);
  AudioSystem::Current().SetPaused(pause_);
}

}  // namespace engine
