#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Time.h"
#include "support/EngineTest.h"

namespace engine {
namespace {

class Host : public Component {};

class RoutineTest : public testsupport::EngineTest {
 protected:
  Host* host = GameObject::Create("Host")->AddComponent<Host>();
  std::vector<std::string> trace;
};

TEST_F(RoutineTest, RunsToFirstSuspensionAtStartThenOncePerFrame) {
  host->StartRoutine([&]() -> Routine {
    trace.push_back("a");
    co_await NextFrame{};
    trace.push_back("b");
    co_await NextFrame{};
    trace.push_back("c");
  });
  EXPECT_EQ(trace, (std::vector<std::string>{"a"}));
  Step();
  EXPECT_EQ(trace, (std::vector<std::string>{"a", "b"}));
  Step(3);
  EXPECT_EQ(trace, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(engine.routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, ResumesInStartOrder) {
  for (std::string name : {"first", "second", "third"}) {
    host->StartRoutine([&, name]() -> Routine {
      co_await NextFrame{};
      trace.push_back(name);
    });
  }
  Step();
  EXPECT_EQ(trace, (std::vector<std::string>{"first", "second", "third"}));
}

TEST_F(RoutineTest, TimedWaitsFollowTheirClocks) {
  // Each routine records the frame on which its wait ended; frames are 1/8 s long.
  struct Case {
    const char* name;
    std::function<Routine(long long&)> make;
    double scale;
    long long expectedFrame;  // -1: still waiting after 30 frames
  };
  std::vector<Case> cases = {
      {"game seconds", [](long long& f) -> Routine { co_await WaitSeconds{1.0}; f = Time::frameCount(); }, 1, 8},
      {"game seconds at scale 2", [](long long& f) -> Routine { co_await WaitSeconds{1.0}; f = Time::frameCount(); }, 2, 4},
      {"game seconds at scale 0", [](long long& f) -> Routine { co_await WaitSeconds{1.0}; f = Time::frameCount(); }, 0, -1},
      {"real seconds at scale 0", [](long long& f) -> Routine { co_await WaitRealSeconds{1.0}; f = Time::frameCount(); }, 0, 8},
      {"zero seconds still waits a frame", [](long long& f) -> Routine { co_await WaitSeconds{0}; f = Time::frameCount(); }, 1, 1},
  };
  for (const Case& c : cases) {
    Time::SetTimeScale(c.scale);
    long long startFrame = Time::frameCount();
    long long ended = -1;
    host->StartRoutine([&]() { return c.make(ended); }, c.name);
    Step(30, 0.125);
    EXPECT_EQ(ended < 0 ? -1 : ended - startFrame, c.expectedFrame) << c.name;
    host->StopAllRoutines();
  }
}

TEST_F(RoutineTest, PredicateWaitsAndEndOfFrame) {
  bool flag = false;
  host->StartRoutine([&]() -> Routine {
    co_await WaitUntil{[&] { return flag; }};
    trace.push_back("until");
    co_await WaitWhile{[&] { return flag; }};
    trace.push_back("while");
    co_await EndOfFrame{};
    trace.push_back("end of frame");
  });
  Step(3);
  EXPECT_TRUE(trace.empty());
  flag = true;
  Step();
  EXPECT_EQ(trace, (std::vector<std::string>{"until"}));
  flag = false;
  Step();
  // The WaitWhile ended in the routine pass and the end-of-frame wait in the same frame.
  EXPECT_EQ(trace, (std::vector<std::string>{"until", "while", "end of frame"}));
}

// A predicate that counts its living copies: a copy destroyed twice leaves fewer than none.
class CountedPredicate {
 public:
  CountedPredicate(int& alive, const bool& holds) : alive_(&alive), holds_(&holds) { ++*alive_; }
  CountedPredicate(const CountedPredicate& other) : alive_(other.alive_), holds_(other.holds_) { ++*alive_; }
  CountedPredicate& operator=(const CountedPredicate&) = delete;
  ~CountedPredicate() { --*alive_; }
  bool operator()() const { return *holds_; }

 private:
  int* alive_;
  const bool* holds_;
};

// g++ 12 destroys an aggregate temporary with a std::function member twice when it is built in
// a co_await statement; WaitUntil and WaitWhile have constructors so that they can be built
// there (see Routine.h).
TEST_F(RoutineTest, PredicateAwaitersBuiltInTheAwaitAreDestroyedOnce) {
  int alive = 0;
  bool ready = false, busy = true;
  host->StartRoutine([&]() -> Routine {
    co_await WaitUntil{CountedPredicate(alive, ready)};
    trace.push_back("until");
  });
  RoutineHandle waiting = host->StartRoutine([&]() -> Routine {
    co_await WaitWhile{CountedPredicate(alive, busy)};
    trace.push_back("while");
  });
  Step();
  ready = true;
  Step();
  host->StopRoutine(waiting);
  Step();
  EXPECT_EQ(trace, (std::vector<std::string>{"until"}));
  EXPECT_EQ(alive, 0);
}

TEST_F(RoutineTest, NestedRoutineHandsBackInTheSameFrame) {
  auto child = [&]() -> Routine {
    trace.push_back("child 1");
    co_await NextFrame{};
    trace.push_back("child 2");
  };
  host->StartRoutine([&]() -> Routine {
    trace.push_back("parent 1");
    co_await child();
    trace.push_back("parent 2 at frame " + std::to_string(Time::frameCount()));
  });
  EXPECT_EQ(trace, (std::vector<std::string>{"parent 1", "child 1"}));
  Step();
  EXPECT_EQ(trace, (std::vector<std::string>{"parent 1", "child 1", "child 2", "parent 2 at frame 1"}));
}

TEST_F(RoutineTest, StopByHandleStopsNestedChildAndNeverResumes) {
  bool childResumed = false, parentResumed = false;
  auto child = [&]() -> Routine {
    co_await NextFrame{};
    childResumed = true;
  };
  RoutineHandle h = host->StartRoutine([&]() -> Routine {
    co_await child();
    parentResumed = true;
  });
  EXPECT_TRUE(h.Running());
  host->StopRoutine(h);
  EXPECT_FALSE(h.Running());
  Step(3);
  EXPECT_FALSE(childResumed);
  EXPECT_FALSE(parentResumed);
  EXPECT_EQ(engine.routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, AwaitingAnotherRoutineByHandle) {
  RoutineHandle worker = host->StartRoutine([&]() -> Routine { co_await WaitSeconds{0.5}; });
  RoutineHandle stopped = host->StartRoutine([&]() -> Routine { co_await WaitSeconds{100}; });
  host->StartRoutine([&]() -> Routine {
    co_await worker;
    trace.push_back("worker done");
    co_await stopped;
    trace.push_back("stopped one released its waiter");
  });
  Step(40, 0.02);
  EXPECT_EQ(trace, (std::vector<std::string>{"worker done"}));
  host->StopRoutine(stopped);
  Step();
  EXPECT_EQ(trace, (std::vector<std::string>{"worker done", "stopped one released its waiter"}));
}

TEST_F(RoutineTest, DeactivationAndDestructionStopRoutinesButDisablingDoesNot) {
  int ticks = 0;
  auto ticker = [&]() -> Routine {
    for (;;) {
      co_await NextFrame{};
      ++ticks;
    }
  };
  host->StartRoutine(ticker);
  host->SetEnabled(false);
  Step(2);
  EXPECT_EQ(ticks, 2);
  host->gameObject()->SetActive(false);
  Step(2);
  EXPECT_EQ(ticks, 2);
  host->gameObject()->SetActive(true);
  host->SetEnabled(true);
  host->StartRoutine(ticker);
  GameObject::Destroy(host->gameObject());
  Step(2);
  EXPECT_EQ(ticks, 2);
}

TEST_F(RoutineTest, RoutineThatDestroysItsOwnObjectIsNotResumedAgain) {
  bool after = false;
  host->StartRoutine([&]() -> Routine {
    co_await NextFrame{};
    GameObject::Destroy(host->gameObject());
    co_await NextFrame{};
    after = true;
  });
  Step(3);
  EXPECT_FALSE(after);
  EXPECT_EQ(engine.routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, StartingOnInactiveObjectIsRefusedWithALogLine) {
  LogCapture log;
  host->gameObject()->SetActive(false);
  RoutineHandle h = host->StartRoutine([&]() -> Routine { co_return; }, "walk");
  EXPECT_FALSE(h.Running());
  EXPECT_TRUE(log.Contains("Routine 'walk' was not started"));
}

TEST_F(RoutineTest, ExceptionEndsOnlyThatRoutine) {
  LogCapture log;
  host->StartRoutine([&]() -> Routine {
    co_await NextFrame{};
    throw std::runtime_error("boom");
  }, "fragile");
  Step(2);
  EXPECT_TRUE(log.Contains("Routine 'fragile' ended by an exception: boom"));
  EXPECT_EQ(engine.routines().RunningCount(), 0u);
}

}  // namespace
}  // namespace engine
