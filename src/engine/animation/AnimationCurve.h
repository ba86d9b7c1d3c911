#pragma once

#include <array>
#include <vector>

#include "engine/Easing.h"

namespace engine {

// One key of a curve: its time in the clip and a value of up to four components (a rotation
// has one, a position three, a colour four).
struct AnimationKey {
  double time = 0;
  std::array<float, 4> value{};
  // How the value travels from this key to the next one: held unchanged until the next key
  // (a step), or along an easing curve (Linear for a straight line).
  bool constant = false;
  EasingFunction::Ease ease = EasingFunction::Ease::Linear;
};

// A key-frame curve. Before the first key it holds the first key's value and after the last
// key the last one's; two keys at the same time make a jump at that time.
class AnimationCurve {
 public:
  // Keys must be in order of time.
  AnimationCurve(int components, std::vector<AnimationKey> keys);

  int Components() const { return components_; }
  const std::vector<AnimationKey>& Keys() const { return keys_; }
  std::array<float, 4> Evaluate(double time) const;

 private:
  int components_;
  std::vector<AnimationKey> keys_;
};

}  // namespace engine
