#include "core/SpeedManager.h"

#include <gtest/gtest.h>

#include "core/TovenikTime.h"
#include "engine/Time.h"
#include "support/EngineTest.h"

namespace {

using Tovenik::Time;

class Host : public engine::Component {};

class SpeedManagerTest : public testsupport::EngineTest {
 protected:
  void SetUp() override { SpeedManager::Init(); }
  void TearDown() override { SpeedManager::Init(); }

  // Frames of 1/8 s keep the sums of real time exact.
  static constexpr double FRAME = 0.125;

  // Starts the wait; `ended` becomes the frame count at which it ended.
  void Track(engine::Routine wait) {
    ended = -1;
    host->StartRoutine([this, w = std::make_shared<engine::Routine>(std::move(wait))]() -> engine::Routine {
      co_await std::move(*w);
      ended = engine::Time::frameCount();
    });
  }

  Host* host = engine::GameObject::Create("Host")->AddComponent<Host>();
  long long ended = -1;
};

TEST_F(SpeedManagerTest, GamePauseStopsTheEngineClockButNotTheGlobalSpeed) {
  Time::SetGameSpeed(2);
  Time::SetGlobalSpeed(1.5f);
  EXPECT_DOUBLE_EQ(engine::Time::timeScale(), 3);

  Time::Pause(false);
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_EQ(Time::gameSpeed(), 0);
  EXPECT_EQ(Time::globalSpeed(), 1.5f);
  EXPECT_FALSE(Time::IsPlaying(false));
  EXPECT_TRUE(Time::IsPlaying(true));

  Time::Play(false);
  EXPECT_EQ(Time::gameSpeed(), 3);
  EXPECT_DOUBLE_EQ(engine::Time::timeScale(), 3);
}

TEST_F(SpeedManagerTest, GlobalPauseStopsBothLevelsAndPausesDoNotNest) {
  Time::Pause(true);
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_EQ(Time::gameSpeed(), 0);
  EXPECT_EQ(Time::globalSpeed(), 0);

  // A game-level pause and play while the global level is paused leave it paused.
  Time::Pause(false);
  Time::Play(false);
  EXPECT_EQ(engine::Time::timeScale(), 0);

  Time::Pause(true);
  Time::Play(true);
  EXPECT_EQ(engine::Time::timeScale(), 1);
  Time::Pause(false);
  Time::Pause(false);
  Time::Play(false);
  EXPECT_TRUE(Time::IsPlaying(false));
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(SpeedManagerTest, InitPlaysBothLevelsAtSpeedOne) {
  Time::SetGameSpeed(4);
  Time::Pause(true);
  Time::Pause(false);
  SpeedManager::Init();
  EXPECT_TRUE(Time::IsPlaying(true));
  EXPECT_TRUE(Time::IsPlaying(false));
  EXPECT_EQ(SpeedManager::gameSpeed(), 1);
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(SpeedManagerTest, GameWaitStallsWhileADialogPausesTheGame) {
  Track(Time::Wait(0.5));
  Time::Pause(false);
  Step(60, FRAME);
  EXPECT_EQ(ended, -1);
  Time::Play(false);
  long long resumedAt = engine::Time::frameCount();
  Step(20, FRAME);
  EXPECT_EQ(ended, resumedAt + 4);
}

TEST_F(SpeedManagerTest, RealtimeWaitRunsUnderAGamePauseAtTheGlobalSpeed) {
  Time::Pause(false);
  Time::SetGlobalSpeed(2);
  long long start = engine::Time::frameCount();
  Track(Time::WaitRealtime(1.0));
  Step(20, FRAME);
  EXPECT_EQ(ended, start + 4);
}

TEST_F(SpeedManagerTest, RealtimeWaitDoesNotFinishUnderAGlobalPause) {
  Time::Pause(true);
  Track(Time::WaitRealtime(0.5));
  Step(100, FRAME);
  EXPECT_EQ(ended, -1);
  Time::Play(true);
  long long resumedAt = engine::Time::frameCount();
  Step(20, FRAME);
  // One frame to see the global level play again, then the whole half second.
  EXPECT_EQ(ended, resumedAt + 5);
}

}  // namespace
