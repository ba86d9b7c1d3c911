#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/animation/Tween.h"

namespace engine {

// Tweens, pauses and calls laid out on one time line and driven as one tween: killing or
// completing the sequence kills or completes what it holds, in order. Build it completely
// before its first step (Tweens::NewSequence makes one):
//
//   Tweens::NewSequence().AppendInterval(pause).AppendCallback(startTrack).SetId("Music");
//
// A tween appended to a sequence belongs to it: its own delay counts as part of its place in
// the line, the sequence's clock (scaled or not) drives it, and Tweens::Kill and friends no
// longer find it by its identifier. A sequence's easing curve is not used.
class Sequence final : public Tween {
 public:
  Sequence() : Tween(0) {}

  // Places the tween after everything so far.
  Sequence& Append(Tween& tween);
  // Runs the tween alongside the one appended last (from the start when none was).
  Sequence& Join(Tween& tween);
  Sequence& AppendInterval(double seconds);
  // Calls the callback once the line reaches this point.
  Sequence& AppendCallback(std::function<void()> callback);

 protected:
  void Render(double position) override;

 private:
  struct Item {
    double start = 0;
    std::shared_ptr<Tween> tween;
    std::function<void()> callback;
    bool called = false;
  };
  Sequence& Place(Tween& tween, double start);

  std::vector<Item> items_;
  double lastStart_ = 0;
};

}  // namespace engine
