#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace engine {

class Component;
class RoutineScheduler;
struct RoutineState;

// A routine is a C++20 coroutine that runs a piece of behaviour over several frames: walking,
// talks, fades, waits. The rules:
//   - It is started on a component (Component::StartRoutine) and owned by it. Starting runs
//     it at once up to its first suspension, inside the StartRoutine call.
//   - Suspended routines resume once per frame, after the Update pass, in the order in which
//     they were started (EndOfFrame waits resume after drawing instead).
//   - It stops when its component's object becomes inactive or is destroyed, when its
//     component is destroyed, or through its handle. Disabling only the component does not
//     stop it. A stopped routine's frame is destroyed and never resumed; when a routine is
//     stopped while its own body is running, the frame is destroyed as soon as it suspends.
//   - co_await on a Routine runs it nested: the child starts at once and the parent continues
//     in the same frame as the child ends. Stopping the parent stops the child with it.
//   - co_await on a RoutineHandle waits for an independently started routine: the waiter
//     resumes on the first routine pass after that routine has ended or been stopped.
//   - An exception escaping a routine is logged with the routine's name and ends it.
// Waits measured in seconds never finish in the frame in which they began, even for zero.
//
// Temporaries in a co_await. Our compiler, g++ 12, destroys some temporaries of a statement
// that contains a co_await twice (GCC bugs 100611 and 101367, fixed in GCC 13), which frees
// memory that is later read or freed again. It happens with and without optimisation, whether
// or not the routine suspends there, and whether the routine then ends or is stopped. The
// temporaries concerned are those built by aggregate initialisation whose members have
// destructors, and lambdas whose captures have destructors (a copied Ref, std::string,
// std::function or smart pointer), wherever they stand in the statement: the awaiter itself,
// an argument of the awaited call, or a lambda converted to a std::function parameter. Not
// concerned are objects made by a constructor (std::string, std::function, Ref, and WaitUntil
// and WaitWhile, which have one for this reason), values returned by a call (a Routine, an
// HttpRequest), the awaited function's by-value parameters and its default arguments (such as
// `std::function<void()> callback = {}`), lambdas that capture only by reference or `this`, and
// trivially destructible awaiters such as NextFrame{} and WaitSeconds{1}.
// The rule that follows: inside a co_await statement a lambda captures only by reference or
// `this`, and nothing but the awaiters below is built with braces. Anything else is built as a
// named local before the co_await, and the local is awaited:
//     engine::WaitUntil ended{[call] { return call.Done(); }};
//     co_await ended;
//     engine::Routine fade = FadeIn(target, 0.5, [ref] { ref->Show(); });
//     co_await std::move(fade);
// A named routine must not keep a reference parameter bound to a temporary of its own
// declaration, since that temporary is gone before the co_await: such an argument is named
// too. The CoAwaitTemporaries test checks every co_await of the sources for these forms.
class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle handle) : handle_(handle) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool Valid() const { return static_cast<bool>(handle_); }
  // Gives up ownership of the coroutine frame, which the scheduler then owns.
  Handle Release() { return std::exchange(handle_, {}); }

  // Wraps a callable that returns a Routine so that the callable (and whatever a lambda
  // captured) lives inside this coroutine's frame for as long as the inner routine runs.
  template <class F>
  static Routine Invoke(F factory) {
    co_await factory();
  }

  struct NestedAwaiter;
  NestedAwaiter operator co_await() &&;

 private:
  Handle handle_;
};

struct Routine::NestedAwaiter {
  Routine child;
  std::shared_ptr<RoutineState> childState;
  bool await_ready() const noexcept { return !child.Valid(); }
  bool await_suspend(Handle parent);
  void await_resume() const noexcept {}
};

inline Routine::NestedAwaiter Routine::operator co_await() && { return NestedAwaiter{std::move(*this), nullptr}; }

// What a suspended routine is waiting for.
enum class WaitKind { None, NextFrame, EndOfFrame, GameTime, RealTime, Predicate, Routine };

struct Routine::promise_type {
  RoutineState* state = nullptr;

  Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() noexcept {}
  void unhandled_exception();
};

// A weak handle on a started routine, for stopping it or waiting for it.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state_(std::move(state)) {}

  // True while the routine has neither ended nor been stopped.
  bool Running() const;
  const std::string& Name() const;
  explicit operator bool() const { return Running(); }
  std::shared_ptr<RoutineState> Lock() const { return state_.lock(); }

  struct Awaiter {
    std::weak_ptr<RoutineState> target;
    bool await_ready() const noexcept;
    bool await_suspend(Routine::Handle waiter);
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await() const { return Awaiter{state_}; }

 private:
  std::weak_ptr<RoutineState> state_;
};

// The scheduler's record of one routine.
struct RoutineState {
  std::string name;
  Component* owner = nullptr;
  Routine::Handle handle;
  WaitKind wait = WaitKind::None;
  double until = 0;                     // game or real time at which a timed wait ends
  long long waitFrame = 0;              // frame in which the current wait began
  std::function<bool()> predicate;      // true = resume (WaitWhile is stored negated)
  std::shared_ptr<RoutineState> awaited;  // the routine this one waits for
  std::weak_ptr<RoutineState> nestedParent;  // set for routines started by co_await Routine
  std::weak_ptr<RoutineState> self;
  bool running = false;  // its body is on the call stack
  bool finished = false;  // ended normally
  bool stopped = false;   // stopped before its end
  bool Done() const { return finished || stopped; }
};

// Awaitables for use with co_await inside a Routine.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Waits the given seconds of scaled game time; stalls while the time scale is 0.
struct WaitSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Waits the given seconds of real (unscaled) time.
struct WaitRealSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Resumes on the first routine pass on which the predicate holds (it is first tested on the
// next frame; when it already holds now the routine does not suspend at all).
struct WaitUntil {
  // A constructor, so that WaitUntil{...} inside a co_await is no aggregate temporary.
  explicit WaitUntil(std::function<bool()> predicate) : predicate(std::move(predicate)) {}
  std::function<bool()> predicate;
  bool await_ready() const { return predicate(); }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

// Resumes on the first routine pass on which the predicate no longer holds.
struct WaitWhile {
  explicit WaitWhile(std::function<bool()> predicate) : predicate(std::move(predicate)) {}
  std::function<bool()> predicate;
  bool await_ready() const { return !predicate(); }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

}  // namespace engine
