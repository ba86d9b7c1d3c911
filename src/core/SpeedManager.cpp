#include "core/SpeedManager.h"

#include "engine/Engine.h"
#include "engine/Time.h"

namespace {

struct SpeedState {
  float gameSpeed = 1;
  float globalSpeed = 1;
  bool isPlayGame = true;
  bool isPlayGlobal = true;
};

// First use finds the state Init leaves; the engine's time scale starts at 1, which already
// agrees with it.
SpeedState& State() {
  static SpeedState state;
  return state;
}

}  // namespace

void SpeedManager::Init() {
  State() = SpeedState{};
  Play(false);
}

float SpeedManager::GetSpeed(Type type) {
  const SpeedState& s = State();
  switch (type) {
    case Type::Game: return s.isPlayGame && s.isPlayGlobal ? s.gameSpeed * s.globalSpeed : 0.0f;
    case Type::Global: return s.isPlayGlobal ? s.globalSpeed : 0.0f;
  }
  return 1;
}

void SpeedManager::SetSpeed() {
  // The time scale belongs to the running engine; before one exists there is nothing to
  // apply, and the next change applies the whole state.
  if (engine::Engine::Exists()) engine::Time::SetTimeScale(GetSpeed(Type::Game));
}

void SpeedManager::SetSpeed(Type type, float speed) {
  if (type == Type::Game) State().gameSpeed = speed;
  else if (type == Type::Global) State().globalSpeed = speed;
  SetSpeed();
}

void SpeedManager::Pause(bool global) {
  (global ? State().isPlayGlobal : State().isPlayGame) = false;
  SetSpeed();
}

void SpeedManager::Play(bool global) {
  (global ? State().isPlayGlobal : State().isPlayGame) = true;
  SetSpeed();
}

bool SpeedManager::IsPlaying(bool global) { return global ? State().isPlayGlobal : State().isPlayGame; }

engine::Routine SpeedManager::Wait(double seconds) { co_await engine::WaitSeconds{seconds}; }

engine::Routine SpeedManager::WaitRealtime(double seconds) {
  while (GetSpeed(Type::Global) == 0) co_await engine::NextFrame{};
  co_await engine::WaitRealSeconds{seconds / GetSpeed(Type::Global)};
}

float SpeedManager::gameSpeed() { return State().gameSpeed; }
float SpeedManager::globalSpeed() { return State().globalSpeed; }
bool SpeedManager::isPlayGame() { return State().isPlayGame; }
bool SpeedManager::isPlayGlobal() { return State().isPlayGlobal; }
