#include "data/HyperActive.h"

#include <gtest/gtest.h>

#include <chrono>

#include "core/SettingsStore.h"
#include "core/TimeManager.h"
#include "engine/DeviceClock.h"

namespace {

using App::HyperActive;
using namespace std::chrono_literals;

class HyperActiveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SettingsStore::OpenInMemory();
    TimeManager::Rebase();
  }
  void TearDown() override { SettingsStore::Close(); }

  void Pass(std::chrono::nanoseconds time) {
    clock->Advance(time);
    TimeManager::Rebase();
  }

  engine::ScopedFakeClock clock{std::chrono::sys_days{std::chrono::year{2024} / 5 / 1}, 9h};
};

TEST_F(HyperActiveTest, EnteringAPhaseStartsItsPointsAndTimeAfresh) {
  HyperActive::SetPhase(2);
  HyperActive::SetPoint(7);
  HyperActive::SetTime(4.5f);
  HyperActive::SetPhase(3);
  EXPECT_EQ(HyperActive::Phase(), 3);
  EXPECT_EQ(HyperActive::Point(), 0);
  EXPECT_EQ(HyperActive::Time(), 0.0f);

  HyperActive::SetPoint(2);
  HyperActive::Init();
  EXPECT_EQ(HyperActive::Phase(), 1);
  EXPECT_EQ(HyperActive::Point(), 0);
}

TEST_F(HyperActiveTest, PassedTimeCountsGameSecondsSinceTheLastReadingOrPhase) {
  HyperActive::SetPhase(1);
  Pass(5s);
  EXPECT_FLOAT_EQ(HyperActive::PassedTime(), 5.0f);
  EXPECT_FLOAT_EQ(HyperActive::PassedTime(), 0.0f);
  Pass(2s);
  HyperActive::SetPhase(2);
  Pass(1500ms);
  EXPECT_FLOAT_EQ(HyperActive::PassedTime(), 1.5f);
}

}  // namespace
