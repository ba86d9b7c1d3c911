#include "engine/Time.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"

namespace engine {

int FrameClock::BeginFrame(double realDelta) {
  realDelta = std::max(realDelta, 0.0);
  ++frameCount;
  unscaledDeltaTime = realDelta;
  unscaledTime += realDelta;
  deltaTime = std::min(realDelta, maximumDeltaTime) * timeScale;
  time += deltaTime;
  accumulator += deltaTime;
  // The small tolerance keeps a frame of exactly one fixed step from alternating between
  // zero and two steps through rounding.
  int steps = static_cast<int>(std::floor(accumulator / FIXED_DELTA + 1e-6));
  accumulator = std::max(accumulator - steps * FIXED_DELTA, 0.0);
  if (steps > maxFixedStepsPerFrame) {
    steps = maxFixedStepsPerFrame;
    accumulator = 0;
  }
  fixedStepsThisFrame = steps;
  return steps;
}

double Time::time() { return Engine::Current().clock().time; }
double Time::deltaTime() {
  const FrameClock& c = Engine::Current().clock();
  return c.inFixedStep ? FrameClock::FIXED_DELTA : c.deltaTime;
}
double Time::unscaledTime() { return Engine::Current().clock().unscaledTime; }
double Time::unscaledDeltaTime() { return Engine::Current().clock().unscaledDeltaTime; }
double Time::fixedTime() { return Engine::Current().clock().fixedTime; }
double Time::timeScale() { return Engine::Current().clock().timeScale; }
void Time::SetTimeScale(double scale) { Engine::Current().clock().timeScale = std::max(scale, 0.0); }
long long Time::frameCount() { return Engine::Current().clock().frameCount; }
int Time::targetFrameRate() { return Engine::Current().clock().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { Engine::Current().clock().targetFrameRate = fps; }

}  // namespace engine
