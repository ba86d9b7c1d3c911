#include "engine/RoutineScheduler.h"

#include <algorithm>

#include "engine/Component.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() {
  for (auto& state : routines_) {
    state->stopped = true;
    DestroyFrame(*state);
  }
}

std::shared_ptr<RoutineState> RoutineScheduler::Start(Component* owner, Routine routine, std::string name,
                                                      std::weak_ptr<RoutineState> nestedParent) {
  auto state = std::make_shared<RoutineState>();
  state->self = state;
  state->name = std::move(name);
  state->owner = owner;
  state->handle = routine.Release();
  state->handle.promise().state = state.get();
  state->nestedParent = std::move(nestedParent);
  routines_.push_back(state);
  if (owner != nullptr) ComponentAccess::Routines(*owner).push_back(state);
  Resume(state);
  return state;
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& state) {
  if (state->Done() || !state->handle) return;
  state->wait = WaitKind::None;
  state->predicate = nullptr;
  state->awaited.reset();
  state->running = true;
  ++passDepth_;
  state->handle.resume();
  --passDepth_;
  state->running = false;
  if (state->stopped) {
    DestroyFrame(*state);
    return;
  }
  if (!state->handle.done()) return;
  state->finished = true;
  DestroyFrame(*state);
  // A nested routine hands control straight back to the routine that awaits it, so that the
  // parent carries on in the same frame.
  auto parent = state->nestedParent.lock();
  if (parent && !parent->Done() && !parent->running && parent->wait == WaitKind::Routine && parent->awaited == state)
    Resume(parent);
}

void RoutineScheduler::DestroyFrame(RoutineState& state) {
  if (state.handle) {
    auto handle = std::exchange(state.handle, {});
    handle.destroy();
  }
  state.predicate = nullptr;
  state.awaited.reset();
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& state) {
  if (!state || state->Done()) return;
  state->stopped = true;
  auto child = state->awaited;
  if (child && child->nestedParent.lock() == state) Stop(child);
  if (!state->running) DestroyFrame(*state);
}

void RoutineScheduler::StopOwnedBy(Component* owner) {
  auto& owned = ComponentAccess::Routines(*owner);
  if (owned.empty()) return;
  auto copy = std::move(owned);
  owned.clear();
  for (auto& weak : copy)
    if (auto state = weak.lock()) Stop(state);
}

void RoutineScheduler::ResumeFramePass(long long frame, double gameTime, double realTime) {
  size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i) {
    // Only a routine that resumes needs its own reference (resuming may grow the list).
    RoutineState* state = routines_[i].get();
    if (state->Done() || state->running) continue;
    bool ready = false;
    switch (state->wait) {
      case WaitKind::NextFrame: ready = frame > state->waitFrame; break;
      case WaitKind::GameTime: ready = frame > state->waitFrame && gameTime >= state->until; break;
      case WaitKind::RealTime: ready = frame > state->waitFrame && realTime >= state->until; break;
      case WaitKind::Predicate: ready = frame > state->waitFrame && state->predicate && state->predicate(); break;
      case WaitKind::Routine: ready = !state->awaited || state->awaited->Done(); break;
      case WaitKind::EndOfFrame:
      case WaitKind::None: break;
    }
    // The predicate may have stopped this routine.
    if (ready && !state->Done()) Resume(std::shared_ptr<RoutineState>(routines_[i]));
  }
  Compact();
}

void RoutineScheduler::ResumeEndOfFramePass(long long) {
  size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i) {
    RoutineState* state = routines_[i].get();
    if (!state->Done() && !state->running && state->wait == WaitKind::EndOfFrame)
      Resume(std::shared_ptr<RoutineState>(routines_[i]));
  }
  Compact();
}

void RoutineScheduler::Compact() {
  if (passDepth_ > 0) return;
  std::erase_if(routines_, [](const std::shared_ptr<RoutineState>& s) { return s->Done(); });
}

size_t RoutineScheduler::RunningCount() const {
  return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(),
                                           [](const std::shared_ptr<RoutineState>& s) { return !s->Done(); }));
}

}  // namespace engine
