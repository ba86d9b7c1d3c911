/*
 * Controls one main voice and any number of overlapping one-shots in the audio system, holding
 * only their ids. The system drops a voice that reaches its end without telling the source, so an
 * id kept here may be stale; the system ignores such an id, and a lookup finds nothing. Volume,
 * mute and pausing reach all voices through ForEachVoice, while loop and position concern the main
 * voice alone.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/audio/AudioSystem.h"

namespace engine {
ENGINE_REGISTER_COMPONENT(AudioSource);

const std::shared_ptr<const AudioClip>& AudioSource::clip() { return clip_.Resolve(); }

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
  // Stops the main voice and drops a position set for the old clip; one-shots play on with their
  // own clips.
  StopMain();
  clip_ = AudioClipRef(std::move(clip));
}

std::string AudioSource::Where() const { return "AudioSource on \"" + gameObject()->Path() + "\""; }

bool AudioSource::CanPlay(const char* what) const {
  if (!isActiveAndEnabled()) {
    Log::Warning(Where(), ": cannot ", what, " while disabled or inactive");
    return false;
  }
  if (!AudioSystem::Exists()) {
    Log::Warning(Where(), ": no audio system to ", what);
    return false;
  }
  return true;
}

void AudioSource::PruneOneShots() {
  if (!AudioSystem::Exists()) {
    oneShots_.clear();
    return;
  }
  AudioSystem& audio = AudioSystem::Current();
  std::erase_if(oneShots_, [&audio](const OneShot& shot) { return !audio.Voice(shot.voice); });
}

// The main voice passes with scale 1, each one-shot with its own. The callback must not change
// oneShots_, which is being walked.
template <class F>
void AudioSource::ForEachVoice(F&& apply) {
  if (!AudioSystem::Exists()) return;
  AudioSystem& audio = AudioSystem::Current();
  PruneOneShots();
  if (voice_ != 0) apply(audio, voice_, 1.0f);
  for (const OneShot& shot : oneShots_) apply(audio, shot.voice, shot.scale);
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  if (voice_ != 0 && AudioSystem::Exists()) AudioSystem::Current().SetLoop(voice_, loop);
}

void AudioSource::SetVolume(float volume) {
  volume_ = AudioSystem::ClampVolume(volume);
  ForEachVoice([this](AudioSystem& audio, int voice, float scale) { audio.SetVolume(voice, volume_ * scale); });
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  ForEachVoice([mute](AudioSystem& audio, int voice, float) { audio.SetMute(voice, mute); });
}

void AudioSource::Play() {
  if (!CanPlay("play")) return;
  const std::shared_ptr<const AudioClip>& playing = clip();
  if (!playing) {
    // A clip that failed to load was already reported by the clip cache.
    if (clip_.name.empty()) Log::Warning(Where(), ": no clip to play");
    return;
  }
  AudioSystem& audio = AudioSystem::Current();
  if (voice_ != 0) audio.Stop(voice_);
  // A position set on a live voice is a seek and is not stored, so startSample_ is 0 when a
  // playing source starts again.
  voice_ = audio.Play(playing, static_cast<double>(startSample_), loop_, volume_, mute_);
  startSample_ = 0;
}

void AudioSource::StopMain() {
  if (voice_ != 0 && AudioSystem::Exists()) AudioSystem::Current().Stop(voice_);
  // 0 stands for no voice, as the system's ids start at 1.
  voice_ = 0;
  startSample_ = 0;
}

void AudioSource::Stop() {
  StopMain();
  // voice_ is 0 by now, so this reaches only the one-shots.
  ForEachVoice([](AudioSystem& audio, int voice, float) { audio.Stop(voice); });
  oneShots_.clear();
}

void AudioSource::Pause() {
  ForEachVoice([](AudioSystem& audio, int voice, float) { audio.SetPaused(voice, true); });
}

void AudioSource::UnPause() {
  ForEachVoice([](AudioSystem& audio, int voice, float) { audio.SetPaused(voice, false); });
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
  if (!CanPlay("play a one-shot")) return;
  if (!clip) {
    Log::Warning(Where(), ": a one-shot without a clip");
    return;
  }
  PruneOneShots();
  // A negative or NaN scale is silent. One above 1 is kept, and the system clamps the product:
  // volume 0.5 with scale 3 plays at 1, and lowering the volume to 0.2 later gives 0.6.
  const float scale = std::isnan(volumeScale) ? 0.0f : std::max(volumeScale, 0.0f);
  int voice = AudioSystem::Current().Play(std::move(clip), 0, false, volume_ * scale, mute_);
  oneShots_.push_back(OneShot{voice, scale});
}

bool AudioSource::isPlaying() const {
  if (voice_ == 0 || !AudioSystem::Exists()) return false;
  std::optional<AudioVoiceInfo> voice = AudioSystem::Current().Voice(voice_);
  // A clip that ran out has no voice any more, so this is false even though voice_ still holds its
  // id.
  return voice && !voice->paused;
}

int64_t AudioSource::timeSamples() const {
  if (voice_ != 0 && AudioSystem::Exists()) {
    if (std::optional<AudioVoiceInfo> voice = AudioSystem::Current().Voice(voice_)) return voice->sample;
  }
  return startSample_;
}

void AudioSource::SetTimeSamples(int64_t sample) {
  const std::shared_ptr<const AudioClip>& current = clip();
  if (!current) {
    Log::Warning(Where(), ": no clip to set a position in");
    return;
  }
  if (sample < 0 || sample >= current->samples()) {
    Log::Warning(Where(), ": position ", sample, " lies outside \"",
                 current->name(), "\" (", current->samples(), " samples)");
    // The last frame is the highest position: with 8000 samples, 9000 becomes 7999.
    sample = std::clamp<int64_t>(sample, 0, current->samples() - 1);
  }
  // Once the voice has ended there is nothing to seek, so the position is kept for the next Play.
  if (voice_ != 0 && AudioSystem::Exists() && AudioSystem::Current().Voice(voice_)) {
    AudioSystem::Current().Seek(voice_, static_cast<double>(sample));
  } else {
    startSample_ = sample;
  }
}

// A scene file fills the field directly, past the clamp in SetVolume.
void AudioSource::Awake() { volume_ = AudioSystem::ClampVolume(volume_); }

void AudioSource::OnEnable() {
  if (playOnEnable_) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
