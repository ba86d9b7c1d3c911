#include "engine/animation/Animator.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Messages.h"
#include "engine/Time.h"
#include "engine/animation/AnimationLibrary.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Animator);

namespace {

double LengthOf(const AnimatorState& state) { return state.clip != nullptr ? state.clip->Length() : 0.0; }

std::string LastPathPart(const std::string& name) {
  size_t slash = name.rfind('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

}  // namespace

void Animator::OnEnable() {
  if (Loaded() != nullptr) ApplyPose();
}

void Animator::Update() {
  Advance(updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void Animator::OnDisable() {
  // Still enabled means the object is going inactive (or away), not the component being
  // switched off: start over the next time it shows.
  if (!enabled()) return;
  if (advancing_) {
    restartPending_ = true;
  } else {
    Restart();
  }
}

void Animator::SetController(std::string controllerName) {
  controller = std::move(controllerName);
  clip.clear();
  controller_.reset();
  loadAttempted_ = false;
  if (Loaded() != nullptr && isActiveAndEnabled()) ApplyPose();
}

void Animator::SetController(std::shared_ptr<const AnimatorController> loaded) {
  loadAttempted_ = true;
  Install(std::move(loaded));
  if (Loaded() != nullptr && isActiveAndEnabled()) ApplyPose();
}

const AnimatorController* Animator::Loaded() const {
  if (!loadAttempted_) Load();
  return controller_.get();
}

void Animator::Load() const {
  // With nothing assigned yet, a name set later (as code does right after AddComponent) still
  // loads on first use.
  if (controller.empty() && clip.empty()) return;
  loadAttempted_ = true;
  if (!controller.empty()) {
    auto loaded = AnimationLibrary::Controller(controller);
    if (!loaded) {
      Log::Error("Animator on '", gameObject()->Path(), "' does nothing: ", loaded.error);
      return;
    }
    Install(*loaded.value);
  } else {
    auto loaded = AnimationLibrary::Clip(clip);
    if (!loaded) {
      Log::Error("Animator on '", gameObject()->Path(), "' does nothing: ", loaded.error);
      return;
    }
    Install(std::make_shared<const AnimatorController>(AnimatorController::ForClip(LastPathPart(clip), *loaded.value)));
  }
}

void Animator::Install(std::shared_ptr<const AnimatorController> loaded) const {
  controller_ = std::move(loaded);
  reported_.clear();
  Restart();
}

void Animator::Restart() const {
  if (controller_ == nullptr) return;
  const auto& parameters = controller_->Parameters();
  values_.assign(parameters.size(), 0.f);
  for (size_t i = 0; i < parameters.size(); ++i)
    values_[i] = parameters[i].type == AnimatorParameterType::Float ? parameters[i].defaultFloat
                                                                      : (parameters[i].defaultBool ? 1.f : 0.f);
  const auto& layers = controller_->Layers();
  layers_.assign(layers.size(), LayerPlay{});
  for (size_t i = 0; i < layers.size(); ++i) EnterState(i, layers[i].defaultState);
}

void Animator::EnterState(size_t layer, int state) const {
  layers_[layer].state = state;
  // A state entered while its speed is negative plays backwards from its end.
  layers_[layer].time = EffectiveSpeed(layer) < 0 ? LengthOf(controller_->Layers()[layer].states[state]) : 0.0;
}

float Animator::EffectiveSpeed(size_t layer) const {
  const AnimatorState& state = controller_->Layers()[layer].states[layers_[layer].state];
  return state.speed * (state.speedParameter >= 0 ? values_[state.speedParameter] : 1.f);
}

bool Animator::PlayedOut(size_t layer) const {
  const AnimatorState& state = controller_->Layers()[layer].states[layers_[layer].state];
  double time = layers_[layer].time;
  return EffectiveSpeed(layer) >= 0 ? time >= LengthOf(state) : time <= 0;
}

bool Animator::TransitionHolds(size_t layer, const AnimatorTransition& transition) const {
  if (transition.trigger >= 0 && values_[transition.trigger] == 0) return false;
  if (transition.boolParameter >= 0 && (values_[transition.boolParameter] != 0) != transition.boolValue) return false;
  return !transition.atEnd || PlayedOut(layer);
}

void Animator::FollowTransitions(size_t layer) {
  const AnimatorLayer& machine = controller_->Layers()[layer];
  const AnimatorTransition* taken = nullptr;
  for (const AnimatorTransition& t : machine.anyState) {
    // Without a trigger that asks for it, an any-state transition into the state that plays
    // would restart it on every frame its condition holds.
    if (t.target == layers_[layer].state && t.trigger < 0) continue;
    if (TransitionHolds(layer, t)) {
      taken = &t;
      break;
    }
  }
  if (taken == nullptr)
    for (const AnimatorTransition& t : machine.states[layers_[layer].state].transitions)
      if (TransitionHolds(layer, t)) {
        taken = &t;
        break;
      }
  if (taken == nullptr) return;
  if (taken->trigger >= 0) values_[taken->trigger] = 0;
  EnterState(layer, taken->target);
}

void Animator::Advance(double seconds) {
  if (Loaded() == nullptr) return;
  // Held for the whole frame: an event receiver may replace the controller, and the events
  // collected below point into its clips.
  std::shared_ptr<const AnimatorController> playing = controller_;
  std::vector<const AnimationEvent*> events;
  for (size_t layer = 0; layer < layers_.size(); ++layer) {
    FollowTransitions(layer);
    const AnimatorState& state = playing->Layers()[layer].states[layers_[layer].state];
    if (state.clip == nullptr) continue;
    double from = layers_[layer].time;
    double to = from + seconds * EffectiveSpeed(layer);
    if (!state.clip->Loop()) to = std::clamp(to, 0.0, state.clip->Length());
    state.clip->CollectEvents(from, to, events);
    layers_[layer].time = to;
  }

  advancing_ = true;
  ApplyPose();
  // Receivers may deactivate or destroy the object, or this animator, between two events.
  Ref<Animator> self(this);
  for (const AnimationEvent* event : events) {
    if (!self || !isActiveAndEnabled()) break;
    SendMessage<AnimationEventReceiver>(gameObject(), [event](AnimationEventReceiver& r) { r.OnAnimationEvent(*event); });
  }
  if (!self) return;
  advancing_ = false;
  if (restartPending_) {
    restartPending_ = false;
    Restart();
  }
}

void Animator::ApplyPose() {
  std::shared_ptr<const AnimatorController> playing = controller_;
  for (size_t layer = 0; layer < layers_.size(); ++layer) {
    const AnimatorState& state = playing->Layers()[layer].states[layers_[layer].state];
    if (state.clip != nullptr) state.clip->Apply(layers_[layer].time, *gameObject(), reported_);
  }
}

int Animator::ParameterIndex(std::string_view name, AnimatorParameterType type) const {
  const AnimatorController* loaded = Loaded();
  if (loaded == nullptr) return -1;
  int index = loaded->FindParameter(name);
  if (index < 0 || loaded->Parameters()[index].type != type) {
    static constexpr const char* TYPE_NAMES[] = {"float", "bool", "trigger"};
    Report("no " + std::string(TYPE_NAMES[static_cast<int>(type)]) + " parameter \"" + std::string(name) + "\"");
    return -1;
  }
  return index;
}

void Animator::Report(const std::string& problem) const {
  if (reported_.insert(problem).second)
    Log::Warning("Animator on '", gameObject()->Path(), "' (", controller_->Name(), "): ", problem);
}

void Animator::SetTrigger(std::string_view name) {
  if (int i = ParameterIndex(name, AnimatorParameterType::Trigger); i >= 0) values_[i] = 1;
}

void Animator::ResetTrigger(std::string_view name) {
  if (int i = ParameterIndex(name, AnimatorParameterType::Trigger); i >= 0) values_[i] = 0;
}

void Animator::SetFloat(std::string_view name, float value) {
  if (int i = ParameterIndex(name, AnimatorParameterType::Float); i >= 0) values_[i] = value;
}

float Animator::GetFloat(std::string_view name) const {
  int i = ParameterIndex(name, AnimatorParameterType::Float);
  return i >= 0 ? values_[i] : 0.f;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (int i = ParameterIndex(name, AnimatorParameterType::Bool); i >= 0) values_[i] = value ? 1.f : 0.f;
}

bool Animator::GetBool(std::string_view name) const {
  int i = ParameterIndex(name, AnimatorParameterType::Bool);
  return i >= 0 && values_[i] != 0;
}

void Animator::Play(std::string_view state, int layer, double normalizedTime) {
  const AnimatorController* loaded = Loaded();
  if (loaded == nullptr) return;
  const auto& layers = loaded->Layers();
  const int requestedLayer = layer;
  int found = -1;
  if (layer >= 0) {
    if (layer < static_cast<int>(layers.size())) found = layers[layer].FindState(state);
  } else {
    for (size_t i = 0; i < layers.size() && found < 0; ++i) {
      found = layers[i].FindState(state);
      layer = static_cast<int>(i);
    }
  }
  if (found < 0) {
    Report("no state \"" + std::string(state) + "\" to play" +
           (requestedLayer >= 0 ? " on layer " + std::to_string(requestedLayer) : std::string()));
    return;
  }
  const AnimatorState& target = layers[layer].states[found];
  layers_[layer].state = found;
  double time = normalizedTime * LengthOf(target);
  if (target.clip == nullptr || !target.clip->Loop()) time = std::clamp(time, 0.0, LengthOf(target));
  layers_[layer].time = time;
  ApplyPose();
}

int Animator::LayerCount() const { return Loaded() != nullptr ? static_cast<int>(layers_.size()) : 0; }

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
  AnimatorStateInfo info;
  if (layer < 0 || layer >= LayerCount()) return info;
  const AnimatorState& state = controller_->Layers()[layer].states[layers_[layer].state];
  info.name = state.name;
  info.length = LengthOf(state);
  info.loop = state.clip != nullptr && state.clip->Loop();
  info.normalizedTime = info.length > 0 ? layers_[layer].time / info.length : 1.0;
  info.speed = EffectiveSpeed(layer);
  return info;
}

double Animator::CurrentClipLength() const { return GetCurrentStateInfo(0).length; }

bool Animator::HasPlayedOut(int layer) const {
  if (layer < 0 || layer >= LayerCount()) return false;
  const AnimatorState& state = controller_->Layers()[layer].states[layers_[layer].state];
  if (state.clip != nullptr && state.clip->Loop()) return false;
  return PlayedOut(layer);
}

}  // namespace engine
