#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Assets.h"
#include "engine/Easing.h"
#include "engine/Math.h"

namespace engine {

// What an event of a timeline does to its object.
enum class TimelineAction {
  // Shows or hides the object.
  Show,
  Hide,
  // Moves the opacity, the position or the scale from a value (given, or what the object has
  // when the event begins) to another over the event's duration, along an easing curve.
  Fade,
  Move,
  Scale,
  // Sets a trigger of the animator on the object.
  Trigger,
  // Plays or stops the audio source on the object.
  PlayAudio,
  StopAudio,
  // Tells the object's TimelineSignalReceivers a name, for what only the game knows how to do.
  Signal,
};

// One keyed event: at `time` seconds, `action` on the object at `path` (relative to the object
// that plays the timeline; empty for that object itself).
struct TimelineEvent {
  double time = 0;
  std::string path;
  TimelineAction action = TimelineAction::Show;
  // Fade, Move and Scale: how long the change takes (0 jumps to the end value at once), where
  // it ends, where it starts (none: where the object stands when the event begins) and the
  // curve it follows. Fade uses the first number; Move the first two (the anchored position of
  // a UI object, else the local x and y); Scale all three.
  double duration = 0;
  Vec3 to{};
  std::optional<Vec3> from;
  EasingFunction::Ease ease = EasingFunction::Ease::Linear;
  // Trigger: the trigger's name. Signal: the name the receivers hear.
  std::string name;
};

// A timeline from a data file ("timelines/<Name>.json"): a length and a list of keyed events,
// each naming the object it acts on by a path. The player (TimelinePlayer) starts every event
// when its time comes and ends when the length is reached.
//
//   {
//     "duration": 40,
//     "events": [
//       {"time": 0, "path": "Canvas/Still1", "action": "show"},
//       {"time": 0, "path": "Canvas/Still1", "action": "fade", "from": 0, "to": 1, "duration": 2,
//        "ease": "EaseOutQuad"},
//       {"time": 8, "path": "Canvas/Credits", "action": "move", "to": [0, 2400], "duration": 30},
//       {"time": 9, "path": "Canvas/Es", "action": "trigger", "name": "Smile"},
//       {"time": 0, "path": "", "action": "playAudio"},
//       {"time": 39, "path": "", "action": "signal", "name": "Credits"}
//     ]
//   }
//
// Actions: "show", "hide", "fade" (opacity, one number), "move" (two numbers), "scale" (one
// number for all three axes, or three), "trigger" and "signal" (with "name"), "playAudio",
// "stopAudio". "from", "duration" (default 0) and "ease" (default "Linear", else the name of an
// easing curve) belong to fade, move and scale. Events may be written in any order; they are
// kept in order of time, events of the same time in the order written. Every mistake fails the
// whole file with an error naming the file and the place ("events[3].to").
class Timeline {
 public:
  static AssetResult<Timeline> Parse(std::string_view source, const nlohmann::json& json);
  // Reads "timelines/<name>.json".
  static AssetResult<Timeline> Load(std::string_view name);
  static std::string AssetName(std::string_view name);

  const std::string& Name() const { return name_; }
  double Duration() const { return duration_; }
  const std::vector<TimelineEvent>& Events() const { return events_; }

 private:
  std::string name_;
  double duration_ = 0;
  std::vector<TimelineEvent> events_;
};

}  // namespace engine
