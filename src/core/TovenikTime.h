#pragma once

#include "core/SpeedManager.h"

namespace Tovenik {

// Speed and pause as the rest of the game uses them (see SpeedManager for the two levels).
class Time {
 public:
  Time() = delete;

  // global true pauses or resumes everything but real time; false only the game clock.
  static void Pause(bool global) { SpeedManager::Pause(global); }
  static void Play(bool global) { SpeedManager::Play(global); }
  static bool IsPlaying(bool global) { return SpeedManager::IsPlaying(global); }

  static engine::Routine Wait(double seconds) { return SpeedManager::Wait(seconds); }
  static engine::Routine WaitRealtime(double seconds) { return SpeedManager::WaitRealtime(seconds); }

  // Reads the effective speed (0 while paused); writes the level's own speed.
  static float gameSpeed() { return SpeedManager::GetSpeed(SpeedManager::Type::Game); }
  static void SetGameSpeed(float speed) { SpeedManager::SetSpeed(SpeedManager::Type::Game, speed); }
  static float globalSpeed() { return SpeedManager::GetSpeed(SpeedManager::Type::Global); }
  static void SetGlobalSpeed(float speed) { SpeedManager::SetSpeed(SpeedManager::Type::Global, speed); }
};

}  // namespace Tovenik
