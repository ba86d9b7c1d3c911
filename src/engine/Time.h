#pragma once

namespace engine {

// The frame clock of the engine. "Real" time is the unscaled sum of frame times (in a headless
// run, the fixed frame time it is stepped with); "game" time is scaled by the time scale and
// stands still at scale 0. Fixed steps of FIXED_DELTA seconds of game time are taken from an
// accumulator, at most maxFixedStepsPerFrame per frame (the rest is dropped, so a long stall
// does not replay minutes of steps). During FixedUpdate, DeltaTime() reads the fixed step.
struct FrameClock {
  static constexpr double FIXED_DELTA = 0.02;

  double time = 0;             // game time since start
  double deltaTime = 0;        // game time of this frame
  double unscaledTime = 0;     // real time since start
  double unscaledDeltaTime = 0;
  double fixedTime = 0;        // game time at the current or last fixed step
  double accumulator = 0;
  double timeScale = 1;
  // A frame longer than this (a stall, a debugger stop) counts as this long for game time.
  double maximumDeltaTime = 1.0 / 3.0;
  int maxFixedStepsPerFrame = 32;
  int fixedStepsThisFrame = 0;
  long long frameCount = 0;
  int targetFrameRate = 60;
  bool inFixedStep = false;

  // Advances the clock by one frame of real time and returns how many fixed steps to run.
  int BeginFrame(double realDelta);
};

// Static access to the running engine's clock, for game code.
class Time {
 public:
  static double time();
  static double deltaTime();
  static double unscaledTime();
  static double unscaledDeltaTime();
  static double fixedDeltaTime() { return FrameClock::FIXED_DELTA; }
  static double fixedTime();
  static double realtimeSinceStartup() { return unscaledTime(); }
  static double timeScale();
  static void SetTimeScale(double scale);
  static long long frameCount();
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
};

}  // namespace engine
