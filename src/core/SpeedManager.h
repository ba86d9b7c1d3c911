#pragma once

#include "engine/Routine.h"

// The two levels of speed and pause. The game level is what dialogs pause: it stops the game
// clock, walking and every wait of game time. The global level (around full-screen videos)
// stops everything but real time. The engine's time scale always holds the effective game
// speed, gameSpeed × globalSpeed while both levels play and 0 otherwise.
//
// Pauses do not nest: one Play undoes any number of Pause calls of the same level, so a
// dialog that opens over another and closes resumes the game even though the first is open.
class SpeedManager {
 public:
  enum class Type { Game = 0, Global = 1 };

  SpeedManager() = delete;

  // Both speeds 1, both levels playing; runs by itself on first use.
  static void Init();
  // Game: gameSpeed × globalSpeed while both levels play, else 0. Global: globalSpeed while the
  // global level plays, else 0. Any other type: 1.
  static float GetSpeed(Type type);
  // Applies GetSpeed(Game) to the engine's time scale.
  static void SetSpeed();
  static void SetSpeed(Type type, float speed);

  // global true: the global level, false: the game level.
  static void Pause(bool global);
  static void Play(bool global);
  static bool IsPlaying(bool global);

  // Waits the seconds of game time: stretched by the time scale, stalled while paused.
  static engine::Routine Wait(double seconds);
  // Waits real time at the global speed: it does not begin while the global level is paused
  // (or its speed is 0), then lasts seconds / global speed real seconds.
  static engine::Routine WaitRealtime(double seconds);

  static float gameSpeed();
  static float globalSpeed();
  static bool isPlayGame();
  static bool isPlayGlobal();
};
