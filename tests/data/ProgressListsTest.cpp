#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ProgressSetup.h"
#include "core/PlayerStatus.h"
#include "data/CounselingResult.h"
#include "data/PrizeLevel.h"
#include "data/UserChoice.h"
#include "engine/Log.h"

namespace {

using ::testing::ElementsAre;
using ProgressListsTest = progress_test::ProgressSetup;

TEST_F(ProgressListsTest, GoalCountsAddUpUnderTheGoalTitle) {
  goals = {"読書家", "聞き上手"};
  EXPECT_EQ(PrizeLevel::Max(), 2);
  EXPECT_EQ(PrizeLevel::GetTitle(2), "聞き上手");
  EXPECT_EQ(PrizeLevel::Get("読書家"), 0);
  PrizeLevel::Add("読書家", 1);
  PrizeLevel::Add("読書家", 2);
  EXPECT_EQ(PrizeLevel::Get("読書家"), 3);
  EXPECT_EQ(SettingsStore::ReadInt("読書家目標達成"), 3);
  EXPECT_THAT(events, ElementsAre("goals", "goals"));
}

TEST_F(ProgressListsTest, EntriesOutsideTheListsAreIgnored) {
  goals = {"読書家"};
  engine::LogCapture log;
  EXPECT_EQ(PrizeLevel::GetTitle(2), "");
  EXPECT_EQ(PrizeLevel::GetTitle(0), "");
  EXPECT_TRUE(log.Contains("PrizeLevel: no entry 2 among 1"));
  PrizeLevel::Set(PrizeLevel::GetTitle(5), 4);
  CounselingResult::Set(CounselingResult::GetTitle(1), "A");
  UserChoice::Set(UserChoice::GetTitle(1), "Law");
  EXPECT_FALSE(SettingsStore::Contains("目標達成"));
  EXPECT_FALSE(SettingsStore::Contains("CounselingResult"));
  EXPECT_FALSE(SettingsStore::Contains("UserChoice"));
  EXPECT_TRUE(events.empty());
}

TEST_F(ProgressListsTest, DiagnosisResultIsNewUntilViewed) {
  diagnoses = {"性格診断", "ゲームクリア"};
  EXPECT_FALSE(CounselingResult::IsNew("性格診断"));
  CounselingResult::Set("性格診断", "Law");
  EXPECT_TRUE(CounselingResult::IsNew("性格診断"));
  EXPECT_EQ(CounselingResult::Get(1), "Law");
  EXPECT_EQ(SettingsStore::ReadText("Counseling性格診断Result"), "Law");
  CounselingResult::Read("性格診断");
  EXPECT_FALSE(CounselingResult::IsNew("性格診断"));
  EXPECT_EQ(SettingsStore::ReadInt("Counseling性格診断New"), 1);
  EXPECT_THAT(events, ElementsAre("answers"));
}

TEST_F(ProgressListsTest, TheClosingDiagnosisSharesItsViewedFlagWithThePlayerStatus) {
  CounselingResult::Set("ゲームクリア", "Law");
  EXPECT_FALSE(PlayerStatus::ReadClearResult());
  CounselingResult::Read("ゲームクリア");
  EXPECT_TRUE(PlayerStatus::ReadClearResult());
  PlayerStatus::SetReadClearResult(false);
  EXPECT_TRUE(CounselingResult::IsNew("ゲームクリア"));
}

TEST_F(ProgressListsTest, RestartForgetsOnlyTheListedChoices) {
  choices = {"対話1", "診断2"};
  UserChoice::Set("対話1", "Chaos");
  UserChoice::Set("対話9", "Law");
  EXPECT_EQ(UserChoice::Get("対話1"), "Chaos");
  EXPECT_THAT(UserChoice::TitleList(), ElementsAre("対話1", "診断2"));
  UserChoice::Init();
  EXPECT_EQ(UserChoice::Get("対話1"), "");
  EXPECT_EQ(UserChoice::Get("対話9"), "Law");
  EXPECT_THAT(events, ElementsAre("answers", "answers"));
}

}  // namespace
