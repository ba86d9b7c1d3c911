#include "engine/animation/Tweens.h"

#include <algorithm>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace engine {
namespace {

bool Running(const std::shared_ptr<Tween>& tween) { return tween->IsActive() && !tween->InSequence(); }

}  // namespace

// The hidden component that drives the tweens. Its object lives in the persistent scene, so
// the tweens belong to the running engine and go with it.
class Tweens::Runner final : public Component {
 public:
  std::vector<std::shared_ptr<Tween>> tweens;

  void Update() override {
    std::erase_if(tweens, [](const std::shared_ptr<Tween>& t) { return !Running(t); });
    double scaled = Time::deltaTime();
    double real = Time::unscaledDeltaTime();
    // A copy: tweens made during the pass wait for the next frame, and callbacks may kill any.
    std::vector<std::shared_ptr<Tween>> step = tweens;
    for (const auto& tween : step)
      if (Running(tween)) tween->Advance(tween->Unscaled() ? real : scaled);
  }
  void OnDestroy() override { tweens.clear(); }

  static Ref<Runner>& Slot() {
    static Ref<Runner> runner;
    return runner;
  }
};

Tweens::Runner& Tweens::TheRunner() {
  Ref<Runner>& slot = Runner::Slot();
  if (!slot) {
    GameObject* host = GameObject::Create("TweenRunner");
    host->DontDestroyOnLoad();
    slot = host->AddComponent<Runner>();
  }
  return *slot;
}

// A copy, so that the callbacks of one tween may make or kill tweens while the caller walks.
std::vector<std::shared_ptr<Tween>> Tweens::RunningWithId(std::string_view id) {
  std::vector<std::shared_ptr<Tween>> found;
  if (!Runner::Slot()) return found;
  for (const auto& tween : Runner::Slot()->tweens)
    if (Running(tween) && tween->Id() == id) found.push_back(tween);
  return found;
}

Tween& Tweens::Add(std::shared_ptr<Tween> tween) {
  Tween& added = *tween;
  TheRunner().tweens.push_back(std::move(tween));
  return added;
}

Tween& Tweens::Fade(std::function<float()> getAlpha, std::function<void(float)> setAlpha, float endAlpha,
                    double duration) {
  return To<float>(
      std::move(getAlpha), [setAlpha = std::move(setAlpha)](float alpha) { setAlpha(std::clamp(alpha, 0.f, 1.f)); },
      endAlpha, duration);
}

Tween& Tweens::Move(GameObject& object, Vec3 endLocalPosition, double duration) {
  // The link kills the tween before the object goes, so the lambdas never see it gone.
  Ref<GameObject> target(&object);
  return To<Vec3>([target] { return target->transform().localPosition(); },
                  [target](Vec3 position) { target->transform().SetLocalPosition(position); }, endLocalPosition,
                  duration)
      .SetLink(&object);
}

Tween& Tweens::DelayedCall(double delay, std::function<void()> callback) {
  return NewSequence().AppendInterval(delay).AppendCallback(std::move(callback));
}

Sequence& Tweens::NewSequence() {
  auto sequence = std::make_shared<Sequence>();
  Sequence& made = *sequence;
  Add(std::move(sequence));
  return made;
}

int Tweens::Kill(std::string_view id, bool complete) {
  auto found = RunningWithId(id);
  for (const auto& tween : found) tween->Kill(complete);
  return static_cast<int>(found.size());
}

int Tweens::Complete(std::string_view id) { return Kill(id, true); }

bool Tweens::IsTweening(std::string_view id) { return !RunningWithId(id).empty(); }

}  // namespace engine
