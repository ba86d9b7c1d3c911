#pragma once

#include "engine/Component.h"
#include "engine/ComponentType.h"

namespace engine {

// The scene's ear: a volume over every sound, and a pause that holds every sound where it is.
// Both belong to the audio system as a whole; a listener hands its settings to the system
// whenever it becomes enabled and whenever they change while it is enabled. When several are
// enabled, the one enabled last is heard; when it goes (disabled, hidden or destroyed with its
// scene), the one enabled before it takes over, so that a silenced or pausing listener never
// outlives its object. Without any listener, everything plays at full volume.
// Scene-file fields: "volume", "pause".
class AudioListener : public Component {
 public:
  // Between 0 and 1.
  float volume() const { return volume_; }
  void SetVolume(float volume);
  bool pause() const { return pause_; }
  void SetPause(bool pause);

  void OnEnable() override;
  void OnDisable() override;

  template <class Self>
  static void DeclareFields(FieldList<Self>& f) {
    f.Add("volume", &AudioListener::volume_).Add("pause", &AudioListener::pause_);
  }

 private:
  // Hands the settings to the audio system when this is the listener that is heard.
  void Apply() const;

  float volume_ = 1;
  bool pause_ = false;
};

}  // namespace engine
