#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/ComponentType.h"
#include "engine/EventList.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Timeline.h"

namespace engine {

class AudioSource;

// Components that want to hear a timeline's "signal" events implement this: the player tells
// every receiver among the components of the event's object, in component order.
class TimelineSignalReceiver {
 public:
  virtual ~TimelineSignalReceiver() = default;
  virtual void OnTimelineSignal(const std::string& name) = 0;
};

// Plays a timeline (Timeline.h) on its object as a routine: the clock starts at 0, and each
// frame every event whose time has come begins; a fade, move or scale then follows its curve
// on the frames after until its duration is over. Events are taken in order of time, so a
// long frame (or a step of a test) that passes several events still runs each of them, and a
// change passed whole lands on its end value. When the clock reaches the timeline's duration
// the player applies that moment, stops and raises `stopped`.
//
// Objects are found by the events' paths below this object, hidden ones included; an event
// whose object does not exist, or lacks what the action needs (an animator, an audio source,
// something that shows for a fade), is logged once and skipped.
//
// Scene-file fields: "timeline" (a name under "timelines/"), "playOnAwake" (default true: it
// plays from its first frame) and "updateMode" (0 game time, the default; 1 real time). The
// file is read when the player first plays; a file that cannot be read is logged, and the
// player then stops at once, raising `stopped`, so that whatever waits for its end goes on.
//
// Lifecycle: Stop ends a playing timeline where it stands and raises `stopped`. Hiding or
// destroying the object stops the routine without the event, as it stops every routine.
class TimelinePlayer : public Component {
 public:
  std::string timeline;
  bool playOnAwake = true;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

  // Raised with the player when it stops, at the end or through Stop.
  EventList<TimelinePlayer&> stopped;

  template <class Self>
  static void DeclareFields(FieldList<Self>& f) {
    f.Add("timeline", &TimelinePlayer::timeline)
        .Add("playOnAwake", &TimelinePlayer::playOnAwake)
        .Add("updateMode", &TimelinePlayer::updateMode);
  }

  void Start() override;

  // Plays the timeline from its start (again, when it is playing already).
  void Play();
  void Stop();
  bool isPlaying() const { return routine_.Running(); }
  // Seconds since the timeline started (its duration once it has played out).
  double time() const { return time_; }
  // The length of the loaded timeline; 0 before it has loaded.
  double duration() const;
  // The audio source on the player's object, which the timeline's music plays through; null
  // when there is none.
  AudioSource* audioSource() const;

 private:
  struct EventState {
    bool begun = false;
    bool done = false;
    Vec3 from{};
  };
  Routine Run();
  // Applies every event that has come by `time_`.
  void Apply();
  void Begin(const TimelineEvent& event, EventState& state, GameObject& target);
  void Change(const TimelineEvent& event, EventState& state, GameObject& target);
  void Report(const TimelineEvent& event, const std::string& problem, EventState& state) const;
  void Finish();

  std::shared_ptr<const Timeline> loaded_;
  std::vector<EventState> states_;
  RoutineHandle routine_;
  double time_ = 0;
};

}  // namespace engine
