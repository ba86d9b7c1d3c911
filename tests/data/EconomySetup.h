#pragma once

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/SettingsStore.h"
#include "core/TimeManager.h"
#include "data/Data.h"
#include "data/GssDataHelper.h"
#include "engine/Assets.h"
#include "engine/DeviceClock.h"

#include "SavedMasterDataState.h"

namespace economy_test {

// The master data of tests/fixtures/economy: fifteen books whose ranks start at pages 2 to 5,
// simple factors, four scenarios (two time rewards of 100,000, a tap reward of 100, one
// without a price) and two goals (book EGO doubled, tap EGO doubled). The cleared scenarios
// are what the test puts in `cleared`; the story's own rules are not involved.
class EconomySetup : public ::testing::Test {
 protected:
  static constexpr std::string_view BOOK_GOAL = "本を読む";
  static constexpr std::string_view TAP_GOAL = "タップする";

  void SetUp() override {
    SettingsStore::OpenInMemory();
    TimeManager::Rebase();
    engine::Assets::SetRoot(EGO_TEST_FIXTURE_DIR "/economy");
    Tovenik::GssDataHelper::LoadTableSets(EGO_TEST_FIXTURE_DIR "/economy/gss", {"MasterData"});
    App::Data::TextTables() = {};
    App::Data::Story() = {};
    App::Data::Story().clearScenarioList = [this] { return cleared; };
    App::Data::Story().scenarioItemData =
        [](std::string_view no) -> std::optional<std::array<std::string, 3>> {
      for (const App::Data::Row& row : App::Data::SCENARIO_DATA)
        if (row[0] == no) return std::array<std::string, 3>{row[3], row[4], row[5]};
      return std::nullopt;
    };
    App::Data::Init();
    for (const App::DataLoadError& error : App::Data::LoadErrors()) ADD_FAILURE() << error.Text();
  }

  void TearDown() override { SettingsStore::Close(); }

  // Moves the device clock on and lets the game clock follow, as the fixed steps do.
  void Pass(std::chrono::nanoseconds time) {
    clock->Advance(time);
    TimeManager::Rebase();
  }

  // A borrowed-books text of `count` books.
  static std::string Books(size_t count) { return std::string(count, 'a'); }

  engine::ScopedFakeClock clock{std::chrono::sys_days{std::chrono::year{2024} / 5 / 1}, std::chrono::hours{9}};
  std::vector<std::string> cleared;

 private:
  data_test::SavedMasterDataState saved_;
};

}  // namespace economy_test
