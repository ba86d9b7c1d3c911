#include "engine/animation/Sequence.h"

#include <algorithm>
#include <cassert>

namespace engine {

Sequence& Sequence::Append(Tween& tween) { return Place(tween, Duration()); }

Sequence& Sequence::Join(Tween& tween) { return Place(tween, lastStart_); }

Sequence& Sequence::AppendInterval(double seconds) {
  assert(!started_ && "a sequence is built before its first step");
  SetDuration(Duration() + std::max(0.0, seconds));
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  assert(!started_ && "a sequence is built before its first step");
  items_.push_back(Item{Duration(), nullptr, std::move(callback)});
  return *this;
}

Sequence& Sequence::Place(Tween& tween, double start) {
  assert(!started_ && "a sequence is built before its first step");
  assert(&tween != this && !tween.inSequence_ && !tween.started_ && "a tween joins one sequence, before it runs");
  tween.inSequence_ = true;
  // Items stay in order of start, so that the line runs them as it reaches them; a joined
  // tween goes after those already placed at its start.
  auto at = std::upper_bound(items_.begin(), items_.end(), start,
                             [](double s, const Item& item) { return s < item.start; });
  items_.insert(at, Item{start, tween.shared_from_this(), {}});
  lastStart_ = start;
  SetDuration(std::max(Duration(), start + tween.Delay() + tween.Duration()));
  return *this;
}

void Sequence::Render(double position) {
  // Items never change once the sequence runs (Place asserts it), so callbacks cannot upset
  // this walk.
  for (Item& item : items_) {
    if (item.start > position) break;
    if (item.tween != nullptr) {
      item.tween->GoTo(position - item.start);
    } else if (!item.called) {
      item.called = true;
      if (auto callback = item.callback) callback();
    }
    if (Halted()) return;
  }
}

}  // namespace engine
