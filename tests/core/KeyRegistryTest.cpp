#include "core/KeyRegistry.h"

#include <gtest/gtest.h>

#include <string>

#include "core/PlayerResult.h"
#include "core/PlayerStatus.h"
#include "core/Settings.h"
#include "core/TimeManager.h"

namespace {

using Kind = KeyRegistry::Kind;

TEST(KeyRegistryTest, EveryKeyOfTheStatusClassesAndTheClockIsRegistered) {
  const struct {
    std::string key;
    Kind kind;
  } keys[] = {
      {std::string(PlayerStatus::SCENARIO_NO_KEY), Kind::Text},
      {std::string(PlayerStatus::EGO_POINT_KEY), Kind::Text},
      {std::string(PlayerStatus::TUTORIAL_LV_KEY), Kind::Int},
      {std::string(PlayerStatus::ROUTE_KEY), Kind::Text},
      {std::string(PlayerStatus::ROUTE3_KEY), Kind::Text},
      {std::string(PlayerStatus::PROMPT_REVIEW_KEY), Kind::Text},
      {std::string(PlayerStatus::ENABLE_DAILY_BONUS_KEY), Kind::Int},
      {std::string(PlayerStatus::READING_BOOK_KEY), Kind::Int},
      {std::string(PlayerStatus::READING_BOOK_LIST_KEY), Kind::Text},
      {std::string(PlayerStatus::READ_CLEAR_RESULT_KEY), Kind::Int},
      {std::string(PlayerResult::BOOK_PAGE_SUM_KEY), Kind::Int},
      {std::string(PlayerResult::TAP_MAX_KEY), Kind::Text},
      {std::string(PlayerResult::TAP_COUNT_KEY), Kind::Int},
      {std::string(PlayerResult::AD_MOVIE_COUNT_KEY), Kind::Int},
      {std::string(PlayerResult::ENDING_KEY), Kind::Text},
      {std::string(PlayerResult::LOGIN_COUNT_KEY), Kind::Int},
      {std::string(PlayerResult::ES_TAP_COUNT_KEY), Kind::Int},
      {std::string(PlayerResult::ES_TALK_COUNT_KEY), Kind::Int},
      {std::string(PlayerResult::CATHARSIS_LENGTH_KEY), Kind::Int},
      {std::string(App::Settings::SAVE_DATA_ID_KEY), Kind::Text},
      {std::string(TimeManager::LAST_UPDATE_KEY), Kind::Text},
      {std::string(TimeManager::LAST_LOGIN_KEY), Kind::Text},
  };
  for (const auto& k : keys) {
    SCOPED_TRACE(k.key);
    const KeyRegistry::Entry* entry = KeyRegistry::Find(k.key);
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(entry->pattern);
    EXPECT_EQ(entry->kind, k.kind);
    EXPECT_FALSE(entry->legacy);
  }
  for (int i = TimeManager::Min(); i <= TimeManager::Max(); ++i) {
    std::string key = TimeManager::GetKey(static_cast<TimeManager::TYPE>(i));
    SCOPED_TRACE(key);
    const KeyRegistry::Entry* entry = KeyRegistry::Find(key);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->kind, Kind::Text);
    EXPECT_EQ(entry->owner, "TimeManager");
  }
}

TEST(KeyRegistryTest, KeysAreMatchedExactlyOrByTheirPattern) {
  const struct {
    const char* key;
    const char* owner;  // none: not a key of the game
    bool legacy;
  } cases[] = {
      {"BookLevel3", "BookLevel", false},
      {"BookLevel", nullptr, false},
      {"ResultBookLevel", "PlayerResult", false},
      {"読書家目標達成", "PrizeLevel", false},
      {"目標達成", nullptr, false},
      {"Counseling診断1Result", "CounselingResult", false},
      {"Counseling診断1New", "CounselingResult", false},
      // The game-clear diagnosis flag is the player's own, though it shares the pattern.
      {"CounselingゲームクリアNew", "PlayerStatus", false},
      {"UserChoice対話3", "UserChoice", false},
      {"Last雑談Index", "SceneTalk", false},
      {"LastUpdate", "TimeManager", false},
      {"LastEgoTime", "TimeManager", true},
      {"ReadFukidasiList", "ReadFukidasiList", true},
      {"scenarioNo", nullptr, false},
      {"Time:TOTAL", nullptr, false},
      {"", nullptr, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    const KeyRegistry::Entry* entry = KeyRegistry::Find(c.key);
    if (c.owner == nullptr) {
      EXPECT_EQ(entry, nullptr);
      continue;
    }
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->owner, c.owner);
    EXPECT_EQ(entry->legacy, c.legacy);
  }
}

}  // namespace
