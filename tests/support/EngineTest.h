#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace testsupport {

// A fresh engine for each test, stepped at a fixed frame time.
class EngineTest : public ::testing::Test {
 protected:
  static constexpr double FRAME = 1.0 / 60;

  void Step(int frames = 1, double seconds = FRAME) { engine.StepFrames(frames, seconds); }
  // Steps until the condition holds; fails the test (instead of hanging) after maxFrames.
  void StepUntil(const std::function<bool()>& done, int maxFrames = 6000, double seconds = FRAME) {
    ASSERT_TRUE(engine.StepUntil(done, maxFrames, seconds)) << "condition not reached within " << maxFrames << " frames";
  }

  engine::Engine engine;
};

// A log of calls that test components append to, compared as one list.
using CallLog = std::vector<std::string>;

}  // namespace testsupport
