#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOptions.h"
#include "engine/audio/AudioOutput.h"

union SDL_Event;

namespace engine {

class Engine;

// One voice as the audio system keeps it: what plays, where and how loud.
struct AudioVoiceInfo {
  int id = 0;
  std::shared_ptr<const AudioClip> clip;
  double position = 0;  // sample frames into the clip
  int64_t sample = 0;   // the frame the position stands in
  bool loop = false;
  float volume = 1;     // the voice's own volume
  bool mute = false;
  bool paused = false;
  float gain = 1;       // what is heard: volume, mute and the master volume together
};

// The audio of the running game, owned by the platform layer: it keeps every playing voice
// (audio sources play through it), advances their positions once per frame by the real
// frame time (through a frame-begin hook of the engine that exists when it is made), and
// sends them to an output: the sound device through SDL_mixer, or the silent backend where
// no device opens or the options ask for it. Which one is in use is logged at start-up.
//
// Positions are kept here rather than read from the device, so they are the same with or
// without sound and survive a device reset: Reset closes and reopens the output and restarts
// every voice where it was.
//
// The configuration-changed notice tells subscribers that the audio configuration changed:
// raised when a playback device is added or removed (HandleEvent), after every Reset, or by
// a call. Subscribers typically answer a device change with Reset.
//
// Exactly one exists at a time; Current() reaches it from anywhere.
class AudioSystem {
 public:
  explicit AudioSystem(AudioOptions options = {});
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  static AudioSystem& Current();
  static bool Exists();

  // Volumes are kept between 0 and 1; anything else (a typo in a scene file) is brought in.
  static float ClampVolume(float volume);

  bool usingDevice() const { return output_->IsDevice(); }
  std::string backendDescription() const { return output_->Describe(); }

  // Voices. Ids are never reused, so a stale id simply names no voice.
  int Play(std::shared_ptr<const AudioClip> clip, double fromSample, bool loop, float volume, bool mute);
  void Stop(int voice);
  // The voice while it plays or is paused; none once stopped or (single play) ended.
  std::optional<AudioVoiceInfo> Voice(int voice) const;
  std::vector<AudioVoiceInfo> Voices() const;
  void Seek(int voice, double sample);
  void SetLoop(int voice, bool loop);
  void SetVolume(int voice, float volume);
  void SetMute(int voice, bool mute);
  void SetPaused(int voice, bool paused);

  // The listener's settings: a volume over every voice, and a pause of everything.
  float masterVolume() const { return masterVolume_; }
  void SetMasterVolume(float volume);
  bool paused() const { return paused_; }
  void SetPaused(bool paused);

  // Moves every voice on by real seconds; single plays that reach their end are over.
  void Advance(double realSeconds);

  // Closes the output and opens it again with the start-up options (a device that was not
  // there at start-up may be now), restarts every voice at its position, then raises the
  // configuration-changed notice (with deviceWasChanged false, so that a subscriber resetting
  // on device changes does not loop).
  void Reset();

  using ConfigurationChangedHandler = std::function<void(bool deviceWasChanged)>;
  int AddConfigurationChangedHandler(ConfigurationChangedHandler handler);
  void RemoveConfigurationChangedHandler(int id);
  void RaiseConfigurationChanged(bool deviceWasChanged);
  // Raises the notice when the event tells of a playback device being added or removed, and
  // returns whether it did.
  bool HandleEvent(const SDL_Event& event);

 private:
  struct VoiceState {
    std::shared_ptr<const AudioClip> clip;
    double position = 0;
    bool loop = false;
    float volume = 1;
    bool mute = false;
    bool paused = false;
  };

  void OpenOutput();
  float GainOf(const VoiceState& voice) const;
  bool PausedOf(const VoiceState& voice) const { return voice.paused || paused_; }
  void StartOnOutput(int id, const VoiceState& voice);
  AudioVoiceInfo InfoOf(int id, const VoiceState& voice) const;
  VoiceState* Find(int voice);

  AudioOptions options_;
  std::unique_ptr<AudioOutput> output_;
  std::map<int, VoiceState> voices_;
  float masterVolume_ = 1;
  bool paused_ = false;
  Engine* engine_ = nullptr;
  int hookId_ = 0;
  std::vector<std::pair<int, ConfigurationChangedHandler>> handlers_;
  int nextHandlerId_ = 1;
};

}  // namespace engine
