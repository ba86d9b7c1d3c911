#pragma once

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Assets.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/animation/AnimationEventReceiver.h"

namespace engine {

class GameObject;

// What a curve of a clip changes on its object. Colour (with its alpha) and sprite reach the
// first AnimatedGraphic among the object's components.
enum class AnimatedProperty { Position, Scale, Rotation, Color, Active, Sprite };

// A numeric curve bound to a property of the animated object or of an object below it.
struct CurveBinding {
  // Relative to the animated object ("Body/Arm"); empty for the object itself.
  std::string path;
  AnimatedProperty property = AnimatedProperty::Position;
  // -1 when the curve carries the whole property (x, y, z or r, g, b, a); otherwise the one
  // component it changes, leaving the others as they are.
  int component = -1;
  AnimationCurve curve;
};

// A key of an active-state or sprite track, which jumps from key to key.
struct SwitchKey {
  double time = 0;
  bool active = false;
  std::string sprite;
};

struct SwitchBinding {
  std::string path;
  AnimatedProperty property = AnimatedProperty::Active;
  std::vector<SwitchKey> keys;
};

// An animation clip from a data file ("animations/<Name>.json"):
//
//   {
//     "length": 1.2, "loop": false,
//     "curves": [
//       {"path": "", "property": "position", "keys": [
//         {"time": 0, "value": [0, 0, 0], "ease": "EaseOutSine"}, {"time": 1.2, "value": [0, 2, 0]}]},
//       {"path": "Body/Arm", "property": "rotation", "keys": [{"time": 0, "value": -10}, ...]},
//       {"path": "Face", "property": "sprite", "keys": [{"time": 0, "value": "sprites/es_smile"}]}
//     ],
//     "events": [{"time": 0.6, "name": "PlaySound", "argument": "Pop"}]
//   }
//
// Properties: "position", "scale" (three numbers, local), "rotation" (degrees about the
// screen's axis), "color" (four numbers), one component of these ("position.y", "scale.x",
// "color.a"), "alpha" (the same as "color.a"), "active" (true or false) and "sprite" (a
// sprite's asset name). A key's "ease" tells how the value travels to the next key: "Linear"
// (the default), "Constant" (held until the next key) or the name of an easing curve.
// Active and sprite tracks always hold each key's value until the next key.
class AnimationClip {
 public:
  // Reads a clip; the error names the source and the place in it ("curves[1].keys[0].time").
  static AssetResult<AnimationClip> Parse(std::string_view source, const nlohmann::json& json);

  const std::string& Name() const { return name_; }
  double Length() const { return length_; }
  bool Loop() const { return loop_; }
  const std::vector<CurveBinding>& Curves() const { return curves_; }
  const std::vector<SwitchBinding>& Switches() const { return switches_; }
  // In order of time. A looping clip keeps an event at its very end at time 0 instead, where
  // the next pass begins, so that it is not lost between two passes.
  const std::vector<AnimationEvent>& Events() const { return events_; }

  // The time within one pass: wrapped for a looping clip, held between 0 and the length
  // otherwise.
  double PassTime(double time) const;

  // Puts every animated property of the root and of the objects below it in the state the
  // clip has at this time (see PassTime). A path that names no object, or an object without
  // a graphic for a colour or sprite track, is logged once per entry in `reported`.
  void Apply(double time, GameObject& root, std::set<std::string>& reported) const;

  // Appends the events that a play head passes on its way from `from` to `to` (clip seconds,
  // not wrapped; `to` below `from` when playing backwards), in the order it passes them.
  // Moving forwards, an event is passed when from <= time < to, and the events at the very
  // end when a play head that was short of it arrives there; backwards the same mirrored, so
  // an event fires once per pass in either direction. A step longer than a whole pass of a
  // looping clip passes every event once.
  void CollectEvents(double from, double to, std::vector<const AnimationEvent*>& out) const;

 private:
  AnimationClip() = default;

  std::string name_;
  double length_ = 0;
  bool loop_ = false;
  std::vector<CurveBinding> curves_;
  std::vector<SwitchBinding> switches_;
  std::vector<AnimationEvent> events_;
};

}  // namespace engine
