#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/ComponentType.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipRef.h"

namespace engine {

// Plays a clip through the audio system: once or looping, at a volume, possibly muted, and
// with a position in sample frames that can be read and set. Effects that may overlap play
// as one-shots beside the main clip; they follow the source's volume and mute and stop with
// it.
//
// Rules:
//   - Play starts the clip from the position set while stopped, or from the start when none
//     was set; called on a playing or paused source, it starts the clip again from the start.
//     Stop ends it and rewinds. A single play that reaches the end stops by itself and rewinds.
//   - Pause keeps the position; UnPause goes on from it. isPlaying is false while paused.
//     Pause, UnPause, volume and mute apply to the one-shots as well; isPlaying and
//     timeSamples are about the main clip only.
//   - Setting timeSamples while playing or paused moves the playback there. Positions
//     outside the clip are logged and clamped into it.
//   - Changing the clip stops the source.
//   - A source whose component is disabled, or whose object is inactive or destroyed, stops
//     everything it plays, and refuses to play (with a warning) until enabled again.
//   - Without an audio system, or without a clip that loads, nothing plays; that is logged.
//
// Scene-file fields: "clip" (asset name), "loop", "volume", "mute", and "playOnEnable", which
// plays the clip each time the source becomes enabled.
class AudioSource : public Component {
 public:
  const std::shared_ptr<const AudioClip>& clip();
  void SetClip(std::shared_ptr<const AudioClip> clip);

  bool loop() const { return loop_; }
  void SetLoop(bool loop);
  // Between 0 and 1.
  float volume() const { return volume_; }
  void SetVolume(float volume);
  bool mute() const { return mute_; }
  void SetMute(bool mute);
  bool playOnEnable() const { return playOnEnable_; }
  void SetPlayOnEnable(bool play) { playOnEnable_ = play; }

  void Play();
  void Stop();
  void Pause();
  void UnPause();
  // Plays a clip once over whatever the source plays, at the source's volume times the scale.
  void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1);

  bool isPlaying() const;
  int64_t timeSamples() const;
  void SetTimeSamples(int64_t sample);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  template <class Self>
  static void DeclareFields(FieldList<Self>& f) {
    f.Add("clip", &AudioSource::clip_)
        .Add("loop", &AudioSource::loop_)
        .Add("volume", &AudioSource::volume_)
        .Add("mute", &AudioSource::mute_)
        .Add("playOnEnable", &AudioSource::playOnEnable_);
  }

 private:
  struct OneShot {
    int voice;
    float scale;
  };
  std::string Where() const;
  // Warns and returns false when the source cannot play now.
  bool CanPlay(const char* what) const;
  // Forgets one-shots that have ended.
  void PruneOneShots();
  void StopMain();
  // Applies a change to the main voice and every one-shot still playing.
  template <class F>
  void ForEachVoice(F&& apply);

  AudioClipRef clip_;
  bool loop_ = false;
  float volume_ = 1;
  bool mute_ = false;
  bool playOnEnable_ = false;
  int voice_ = 0;
  int64_t startSample_ = 0;
  std::vector<OneShot> oneShots_;
};

}  // namespace engine
