#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Assets.h"
#include "engine/animation/AnimationClip.h"

namespace engine {

enum class AnimatorParameterType { Float, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultFloat = 0;
  bool defaultBool = false;
};

// A way out of a state. Every condition it names must hold at once: its trigger is set, its
// bool parameter has the value, and (with atEnd) the state's clip has played out in the
// direction it is playing. Firing a transition consumes its trigger.
struct AnimatorTransition {
  int target = -1;         // a state of the same layer
  int trigger = -1;        // a trigger parameter, or -1
  int boolParameter = -1;  // a bool parameter, or -1
  bool boolValue = true;
  bool atEnd = false;
};

struct AnimatorState {
  std::string name;
  // None for an empty state, which holds nothing and has played out at once.
  std::shared_ptr<const AnimationClip> clip;
  float speed = 1;
  // A float parameter that multiplies the speed (a negative value plays backwards, 0 holds),
  // or -1.
  int speedParameter = -1;
  std::vector<AnimatorTransition> transitions;
};

// An independent state machine; layers apply in order, so a later layer wins where two
// animate the same property.
struct AnimatorLayer {
  std::string name;
  int defaultState = 0;
  std::vector<AnimatorState> states;
  // Transitions tried from whichever state plays, before that state's own.
  std::vector<AnimatorTransition> anyState;

  int FindState(std::string_view stateName) const;
};

// An animator controller from a data file ("animators/<Name>.json"):
//
//   {
//     "parameters": [{"name": "Speed", "type": "float", "default": 1},
//                    {"name": "Smile", "type": "trigger"}, {"name": "Open", "type": "bool"}],
//     "layers": [{
//       "name": "Base", "default": "Walk",
//       "states": [
//         {"name": "Walk", "clip": "KingEgo/Walk", "speed": 1, "speedParameter": "Speed",
//          "transitions": [{"to": "Stand", "atEnd": true}]},
//         {"name": "Stand", "clip": "KingEgo/Stand"},
//         {"name": "Smile", "clip": "KingEgo/Smile"}],
//       "anyState": [{"to": "Smile", "trigger": "Smile"},
//                    {"to": "Walk", "bool": "Open", "value": false}]
//     }]
//   }
//
// A state's clip is named as under "animations/" without the extension. A layer without
// "default" starts in its first state.
class AnimatorController {
 public:
  using ClipLoader = std::function<AssetResult<std::shared_ptr<const AnimationClip>>(const std::string& clipName)>;

  // Reads a controller, loading its clips through the loader; the error names the source and
  // the place in it, and includes a clip's own error when a clip cannot be loaded.
  static AssetResult<AnimatorController> Parse(std::string_view source, const nlohmann::json& json,
                                               const ClipLoader& loadClip);
  // One layer with one state of the given name that plays the clip.
  static AnimatorController ForClip(std::string stateName, std::shared_ptr<const AnimationClip> clip);

  const std::string& Name() const { return name_; }
  const std::vector<AnimatorParameter>& Parameters() const { return parameters_; }
  const std::vector<AnimatorLayer>& Layers() const { return layers_; }
  // The parameter's index, or -1.
  int FindParameter(std::string_view parameterName) const;

 private:
  AnimatorController() = default;

  std::string name_;
  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorLayer> layers_;
};

}  // namespace engine
