#include "engine/Routine.h"

#include <exception>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {
namespace {

RoutineState& StateOf(Routine::Handle h) { return *h.promise().state; }

void BeginWait(Routine::Handle h, WaitKind kind) {
  RoutineState& s = StateOf(h);
  s.wait = kind;
  s.waitFrame = Engine::Current().clock().frameCount;
}

}  // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

void Routine::promise_type::unhandled_exception() {
  std::string what = "unknown exception";
  try {
    throw;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  Log::Error("Routine '", state != nullptr ? state->name : std::string("?"), "' ended by an exception: ", what);
}

bool Routine::NestedAwaiter::await_suspend(Handle parent) {
  RoutineState& ps = StateOf(parent);
  RoutineScheduler& scheduler = Engine::Current().routines();
  // A nested routine carries its parent's name, so that log lines name the routine the game
  // started.
  childState = scheduler.Start(ps.owner, std::move(child), ps.name, ps.self);
  if (ps.stopped) {
    // The child's first steps stopped the parent (for example by deactivating the object):
    // stay suspended so that the scheduler destroys the parent's frame.
    scheduler.Stop(childState);
    return true;
  }
  if (childState->Done()) return false;
  ps.wait = WaitKind::Routine;
  ps.awaited = childState;
  ps.waitFrame = Engine::Current().clock().frameCount;
  return true;
}

bool RoutineHandle::Running() const {
  auto s = state_.lock();
  return s && !s->Done();
}

const std::string& RoutineHandle::Name() const {
  static const std::string none;
  auto s = state_.lock();
  return s ? s->name : none;
}

bool RoutineHandle::Awaiter::await_ready() const noexcept {
  auto s = target.lock();
  return !s || s->Done();
}

bool RoutineHandle::Awaiter::await_suspend(Routine::Handle waiter) {
  BeginWait(waiter, WaitKind::Routine);
  StateOf(waiter).awaited = target.lock();
  return true;
}

void NextFrame::await_suspend(Routine::Handle h) const { BeginWait(h, WaitKind::NextFrame); }

void EndOfFrame::await_suspend(Routine::Handle h) const { BeginWait(h, WaitKind::EndOfFrame); }

void WaitSeconds::await_suspend(Routine::Handle h) const {
  BeginWait(h, WaitKind::GameTime);
  StateOf(h).until = Engine::Current().clock().time + seconds;
}

void WaitRealSeconds::await_suspend(Routine::Handle h) const {
  BeginWait(h, WaitKind::RealTime);
  StateOf(h).until = Engine::Current().clock().unscaledTime + seconds;
}

void WaitUntil::await_suspend(Routine::Handle h) {
  BeginWait(h, WaitKind::Predicate);
  StateOf(h).predicate = std::move(predicate);
}

void WaitWhile::await_suspend(Routine::Handle h) {
  BeginWait(h, WaitKind::Predicate);
  StateOf(h).predicate = [p = std::move(predicate)] { return !p(); };
}

}  // namespace engine
