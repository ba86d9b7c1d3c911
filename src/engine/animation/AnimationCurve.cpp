#include "engine/animation/AnimationCurve.h"

#include <algorithm>
#include <cassert>

namespace engine {

AnimationCurve::AnimationCurve(int components, std::vector<AnimationKey> keys)
    : components_(components), keys_(std::move(keys)) {
  assert(components_ >= 1 && components_ <= 4 && "a curve has one to four components");
  assert(!keys_.empty() && "a curve needs at least one key");
  assert(std::is_sorted(keys_.begin(), keys_.end(),
                        [](const AnimationKey& a, const AnimationKey& b) { return a.time < b.time; }) &&
         "keys must be in order of time");
}

std::array<float, 4> AnimationCurve::Evaluate(double time) const {
  // The first key after the time; the key before it is the one the value travels from.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](double t, const AnimationKey& key) { return t < key.time; });
  if (next == keys_.begin()) return keys_.front().value;
  if (next == keys_.end()) return keys_.back().value;
  const AnimationKey& from = *(next - 1);
  if (from.constant) return from.value;
  // upper_bound guarantees next->time > time >= from.time, so the span is never zero.
  float fraction = static_cast<float>((time - from.time) / (next->time - from.time));
  std::array<float, 4> value{};
  for (int i = 0; i < components_; ++i)
    value[i] = EasingFunction::Evaluate(from.ease, from.value[i], next->value[i], fraction);
  return value;
}

}  // namespace engine
