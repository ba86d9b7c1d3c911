#include "data/HyperActive.h"

#include "core/TimeManager.h"

namespace App {

namespace {

struct State {
  int phase = 0;
  int point = 0;
  float time = 0;
  TimeSpan mark;
  bool started = false;
};

// The first use starts the mode at phase 1, as Init does later.
State& Current() {
  static State state;
  if (!state.started) {
    state.started = true;
    state.phase = 1;
    state.mark = TimeManager::Now();
  }
  return state;
}

}  // namespace

void HyperActive::Init() { SetPhase(1); }

int HyperActive::Phase() { return Current().phase; }

void HyperActive::SetPhase(int value) {
  State& state = Current();
  state.mark = TimeManager::Now();
  state.time = 0;
  state.phase = value;
  state.point = 0;
}

int HyperActive::Point() { return Current().point; }
void HyperActive::SetPoint(int value) { Current().point = value; }
float HyperActive::Time() { return Current().time; }
void HyperActive::SetTime(float value) { Current().time = value; }

float HyperActive::PassedTime() {
  State& state = Current();
  TimeSpan now = TimeManager::Now();
  float passed = static_cast<float>((now - state.mark).TotalSeconds());
  state.mark = now;
  return passed;
}

}  // namespace App
