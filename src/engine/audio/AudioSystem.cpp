/*
 * Keeps the playing voices in a map by id and moves their positions itself, once per engine frame.
 * The output is told of starts, stops and changes, but no position is read back from it, so the
 * map alone can restart everything on a new output, as Reset does. The engine must exist before
 * the system is built, since the constructor hooks into its frames. A voice leaves the map through
 * Stop, or in Advance when a clip that does not loop ends; calls with its id then do nothing.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/audio/MixerAudioOutput.h"
#include "engine/audio/SilentAudioOutput.h"

namespace engine {
namespace {

AudioSystem* current = nullptr;
// Shared by every audio system of the process, so that an id kept from an earlier one (a
// test's, or one before a restart) never names a voice of the next.
int nextVoiceId = 1;

// Positions are sums of frame times in samples; a sum such as 7999.9999 stands for frame
// 8000 of the clip, which is where a one-second clip at 8000 Hz ends.
constexpr double SUM_TOLERANCE = 1e-6;

// NaN is handled first because std::clamp would pass it through. The upper bound is the last
// frame, 7999 for 8000 samples, and relies on clips never being empty.
double ClampPosition(double sample, const AudioClip& clip) {
  if (std::isnan(sample)) return 0;
  return std::clamp(sample, 0.0, static_cast<double>(clip.samples() - 1));
}

}  // namespace

AudioSystem::AudioSystem(AudioOptions options) : options_(options) {
  assert(current == nullptr && "only one audio system may exist at a time");
  assert(Engine::Exists() && "the audio system advances with the engine, which must exist first");
  current = this;
  engine_ = &Engine::Current();
  // The hook captures this, so the destructor has to remove it.
  hookId_ = engine_->AddFrameBeginHook([this] { Advance(engine_->clock().unscaledDeltaTime); });
  OpenOutput();
}

AudioSystem::~AudioSystem() {
  // The engine may be gone or replaced by now, and the hook id means something only to the engine
  // that issued it.
  if (Engine::Exists() && &Engine::Current() == engine_) engine_->RemoveHook(hookId_);
  output_->Close();
  current = nullptr;
}

AudioSystem& AudioSystem::Current() {
  assert(current != nullptr && "no audio system exists");
  return *current;
}

bool AudioSystem::Exists() { return current != nullptr; }

float AudioSystem::ClampVolume(float volume) { return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

// Sets output_ on every path, so the other methods use it without a null check. A mixer that fails
// to open is discarded, and its error goes to the log.
void AudioSystem::OpenOutput() {
  if (options_.backend == AudioBackend::Automatic) {
    auto mixer = std::make_unique<MixerAudioOutput>();
    std::string error = mixer->Open(options_);
    if (error.empty()) {
      output_ = std::move(mixer);
      Log::Info("Audio: playing through ", output_->Describe());
      return;
    }
    Log::Info("Audio: ", error, "; using the silent backend");
  } else {
    Log::Info("Audio: using the silent backend, as the options ask");
  }
  output_ = std::make_unique<SilentAudioOutput>();
  output_->Open(options_);
}

// Volume 0.5 under a master volume of 0.5 gives 0.25. Mute leaves the stored volume alone, so
// unmuting brings the old loudness back.
float AudioSystem::GainOf(const VoiceState& voice) const { return voice.mute ? 0.0f : voice.volume * masterVolume_; }

// Takes everything from the voice's state, so it serves a first start as well as a seek, a loop
// change or a reset.
void AudioSystem::StartOnOutput(int id, const VoiceState& voice) {
  output_->Start(id, voice.clip, static_cast<int64_t>(voice.position), voice.loop, GainOf(voice), PausedOf(voice));
}

AudioVoiceInfo AudioSystem::InfoOf(int id, const VoiceState& voice) const {
  // Without the tolerance a sum of 3999.9999999 would be cut to frame 3999 instead of 4000. The
  // minimum keeps the result on a frame of the clip.
  int64_t sample = std::min(static_cast<int64_t>(voice.position + SUM_TOLERANCE), voice.clip->samples() - 1);
  return AudioVoiceInfo{.id = id,
                        .clip = voice.clip,
                        .position = voice.position,
                        .sample = sample,
                        .loop = voice.loop,
                        .volume = voice.volume,
                        .mute = voice.mute,
                        .paused = voice.paused,
                        .gain = GainOf(voice)};
}

AudioSystem::VoiceState* AudioSystem::Find(int voice) {
  auto it = voices_.find(voice);
  return it == voices_.end() ? nullptr : &it->second;
}

int AudioSystem::Play(std::shared_ptr<const AudioClip> clip, double fromSample, bool loop, float volume, bool mute) {
  assert(clip && "a voice needs a clip");
  int id = nextVoiceId++;
  VoiceState& voice = voices_[id];
  // Has to come before the move below, which leaves the parameter null.
  voice.position = ClampPosition(fromSample, *clip);
  voice.clip = std::move(clip);
  voice.loop = loop;
  voice.volume = ClampVolume(volume);
  voice.mute = mute;
  StartOnOutput(id, voice);
  return id;
}

void AudioSystem::Stop(int voice) {
  // The output hears only of voices still in the map, so stopping one twice, or after its end, has
  // no effect.
  if (voices_.erase(voice) > 0) output_->Stop(voice);
}

std::optional<AudioVoiceInfo> AudioSystem::Voice(int voice) const {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return std::nullopt;
  return InfoOf(it->first, it->second);
}

std::vector<AudioVoiceInfo> AudioSystem::Voices() const {
  std::vector<AudioVoiceInfo> out;
  for (const auto& [id, voice] : voices_) out.push_back(InfoOf(id, voice));
  return out;
}

void AudioSystem::Seek(int voice, double sample) {
  VoiceState* v = Find(voice);
  if (v == nullptr) return;
  v->position = ClampPosition(sample, *v->clip);
  // The output has no call to move a voice, so a seek starts it again at the new position.
  StartOnOutput(voice, *v);
}

void AudioSystem::SetLoop(int voice, bool loop) {
  VoiceState* v = Find(voice);
  if (v == nullptr || v->loop == loop) return;
  v->loop = loop;
  // The device plays a voice as looping or not from its start, so the change restarts it
  // where it is.
  StartOnOutput(voice, *v);
}

void AudioSystem::SetVolume(int voice, float volume) {
  if (VoiceState* v = Find(voice)) {
    v->volume = ClampVolume(volume);
    output_->SetGain(voice, GainOf(*v));
  }
}

void AudioSystem::SetMute(int voice, bool mute) {
  if (VoiceState* v = Find(voice)) {
    v->mute = mute;
    output_->SetGain(voice, GainOf(*v));
  }
}

void AudioSystem::SetPaused(int voice, bool paused) {
  if (VoiceState* v = Find(voice)) {
    v->paused = paused;
    output_->SetPaused(voice, PausedOf(*v));
  }
}

void AudioSystem::SetMasterVolume(float volume) {
  masterVolume_ = ClampVolume(volume);
  // The master volume is part of each voice's gain, so all of them are sent again.
  for (const auto& [id, voice] : voices_) output_->SetGain(id, GainOf(voice));
}

void AudioSystem::SetPaused(bool paused) {
  paused_ = paused;
  // The voices' own paused flags are not touched, so a voice paused by its source is still marked
  // so when the system goes on.
  for (const auto& [id, voice] : voices_) output_->SetPaused(id, PausedOf(voice));
}

void AudioSystem::Advance(double realSeconds) {
  // Comes before the pause check, so that the output's housekeeping continues while everything is
  // paused.
  output_->Update();
  if (paused_ || realSeconds <= 0) return;
  for (auto it = voices_.begin(); it != voices_.end();) {
    VoiceState& voice = it->second;
    if (!voice.paused) {
      const double length = static_cast<double>(voice.clip->samples());
      // A frame of 0.016 seconds at 48000 Hz moves the voice by 768 samples.
      voice.position += realSeconds * voice.clip->frequency();
      if (voice.position >= length - SUM_TOLERANCE) {
        if (voice.loop) {
          // The remainder also covers a frame longer than the clip: with 8000 samples, 20100 wraps
          // to 4100. A sum just short of the end, such as 7999.9999999, is its own remainder and
          // counts as 0. The output is not told, since it repeats a looping voice by itself.
          double wrapped = std::fmod(voice.position, length);
          voice.position = wrapped >= length - SUM_TOLERANCE ? 0 : wrapped;
        } else {
          output_->Release(it->first);
          // erase returns the next voice, so the increment at the end of the loop must be skipped.
          it = voices_.erase(it);
          continue;
        }
      }
    }
    ++it;
  }
}

// Voices keep their ids and positions, so sources need not know of the restart. The backend is
// chosen afresh, so a system that fell back to silence may get a device now, or the reverse.
void AudioSystem::Reset() {
  Log::Info("Audio: resetting the output with ", voices_.size(), " voices to restart");
  output_->Close();
  OpenOutput();
  for (const auto& [id, voice] : voices_) StartOnOutput(id, voice);
  RaiseConfigurationChanged(false);
}

int AudioSystem::AddConfigurationChangedHandler(ConfigurationChangedHandler handler) {
  int id = nextHandlerId_++;
  handlers_.emplace_back(id, std::move(handler));
  return id;
}

void AudioSystem::RemoveConfigurationChangedHandler(int id) {
  std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
}

void AudioSystem::RaiseConfigurationChanged(bool deviceWasChanged) {
  // Handlers may subscribe, unsubscribe or reset the output (which raises the notice again);
  // the walk is over a copy, and a handler removed meanwhile is not called.
  auto snapshot = handlers_;
  // A handler added during the walk is not in the copy and waits for the next notice.
  for (auto& [id, handler] : snapshot) {
    bool stillSubscribed = std::any_of(handlers_.begin(), handlers_.end(), [id](const auto& e) { return e.first == id; });
    if (stillSubscribed) handler(deviceWasChanged);
  }
}

bool AudioSystem::HandleEvent(const SDL_Event& event) {
  if (event.type != SDL_AUDIODEVICEADDED && event.type != SDL_AUDIODEVICEREMOVED) return false;
  // Recording devices coming and going change nothing that is heard.
  if (event.adevice.iscapture != 0) return false;
  Log::Info("Audio: a playback device was ", event.type == SDL_AUDIODEVICEADDED ? "added" : "removed");
  // The output itself is left as it is. A handler that wants it opened again can call Reset, which
  // raises a second notice, this time with false.
  RaiseConfigurationChanged(true);
  return true;
}

}  // namespace engine
