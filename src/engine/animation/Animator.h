#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/ComponentType.h"
#include "engine/animation/AnimatorController.h"

namespace engine {

enum class AnimatorUpdateMode {
  // Scaled game time: stands still while the time scale is 0.
  Normal = 0,
  // Real time: plays on while the game is paused (dialogs, transitions).
  UnscaledTime = 1,
};

// Where a layer's state machine stands.
struct AnimatorStateInfo {
  std::string name;
  // Passes played: 0 at the start of the clip, 1 at its end. A clip that does not loop stays
  // between 0 and 1; a looping one counts on (2.5 is the middle of the third pass).
  double normalizedTime = 0;
  double length = 0;  // of the clip, in seconds
  bool loop = false;
  float speed = 0;  // the state's speed times its speed parameter
};

// Plays an animator controller on its object: each layer's current state samples its clip
// once per frame onto the object and its children, follows transitions on triggers, bools and
// clip ends, and delivers the clip's events to the object's AnimationEventReceivers.
//
// Scene files set "controller" (a name under "animators/") or, for an object that plays one
// clip, "clip" (a name under "animations/"; the state is named after the clip's last path
// part, "Door/Open" plays as "Open"); "updateMode" is 0 (game time) or 1 (real time).
// Loading happens on first use; a file that cannot be loaded is reported with its fault and
// the animator then does nothing.
//
// Lifecycle: a disabled animator (SetEnabled(false)) holds its pose and time. Deactivating the
// object returns the animator to its default states and parameter values, so that it plays
// from the start the next time the object is shown; parameters set while it is hidden apply
// when it shows. The pose of the current time is applied when the animator is enabled and by
// Play, so a newly shown object never draws one frame out of pose.
class Animator : public Component {
 public:
  std::string controller;
  std::string clip;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

  template <class Self>
  static void DeclareFields(FieldList<Self>& f) {
    f.Add("controller", &Animator::controller).Add("clip", &Animator::clip).Add("updateMode", &Animator::updateMode);
  }

  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

  // Replaces the controller, by name or with one already loaded; the animator starts over.
  void SetController(std::string controllerName);
  void SetController(std::shared_ptr<const AnimatorController> loaded);
  // False when nothing is assigned or the assigned file could not be loaded.
  bool HasController() const { return Loaded() != nullptr; }

  // Parameters. A name the controller does not declare with that type is reported once and
  // ignored; reading it gives 0 or false.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;

  // Jumps to a state at a point of its clip (0 start, 1 end). Layer -1 takes the first layer
  // that has a state of that name.
  void Play(std::string_view state, int layer = -1, double normalizedTime = 0);

  int LayerCount() const;
  AnimatorStateInfo GetCurrentStateInfo(int layer = 0) const;
  // The length in seconds of the clip of the first layer's current state (0 for none).
  double CurrentClipLength() const;
  // True when the layer's current clip does not loop and stands at the end it plays towards
  // (its end for speed 0 or more, its start for a negative speed), or the state is empty.
  bool HasPlayedOut(int layer = 0) const;

 private:
  struct LayerPlay {
    int state = 0;
    double time = 0;  // seconds into the clip, not wrapped for a looping clip
  };

  // One frame of the given length: transitions, time, pose, then events.
  void Advance(double seconds);
  const AnimatorController* Loaded() const;
  void Load() const;
  void Install(std::shared_ptr<const AnimatorController> loaded) const;
  void Restart() const;
  void EnterState(size_t layer, int state) const;
  float EffectiveSpeed(size_t layer) const;
  bool PlayedOut(size_t layer) const;
  bool TransitionHolds(size_t layer, const AnimatorTransition& transition) const;
  void FollowTransitions(size_t layer);
  void ApplyPose();
  // The parameter's index when the controller has one of that name and type; else reported.
  int ParameterIndex(std::string_view name, AnimatorParameterType type) const;
  void Report(const std::string& problem) const;

  // Loading happens on first use, also from the const queries, hence mutable.
  mutable std::shared_ptr<const AnimatorController> controller_;
  mutable bool loadAttempted_ = false;
  mutable std::vector<LayerPlay> layers_;
  mutable std::vector<float> values_;  // per parameter; bools and triggers as 0 or 1
  mutable std::set<std::string> reported_;
  bool advancing_ = false;
  bool restartPending_ = false;
};

}  // namespace engine
