#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/PlayerStatus.h"
#include "core/SettingsStore.h"
#include "core/Utility.h"
#include "data/Data.h"
#include "data/ProgressHooks.h"
#include "data/ScenarioProgress.h"
#include "engine/Assets.h"

namespace story_test {

// A story over the small scenario list of tests/fixtures/story, loaded as master data: two
// chapters shared by every route, then chapter 3 and 4 of the routes ID, SE and MU, and the
// credits. The diagnosis and choice lists are the test's own, shorter than the loaded ones.
// The test's own text table stands in for the localization tables and its page thresholds
// (rank r of every book starts at page r - 1) for the master data. The store is fresh and in
// memory, and analytics reports are recorded in `events`.
class StorySetup : public ::testing::Test {
 protected:
  void SetUp() override {
    SettingsStore::OpenInMemory();
    savedHooks_ = ProgressHooks::Installed();
    savedRoot_ = engine::Assets::Root();
    savedTextTables_ = App::Data::TextTables();

    // The master data is loaded from the fixture as the game loads its own; the text tables
    // stay out of it, since the test gives its texts through `texts`.
    App::Data::TextTables() = {};
    engine::Assets::SetRoot(EGO_TEST_FIXTURE_DIR "/story");
    App::Data::Init();
    for (const App::DataLoadError& error : App::Data::LoadErrors()) {
      // Only the table sets, which the story does not read, are absent.
      if (error.Text().find("MasterData") == std::string::npos) ADD_FAILURE() << error.Text();
    }
    App::Data::COUNSELING_TYPE_LIST = {"診断1", "診断2-5", "ゲームクリア"};
    App::Data::CHOICE_TYPE_LIST = {"対話1", "対話2", "診断1", "対話3", "対話4", "対話ID1", "対話SE1", "対話MU1"};

    ProgressHooks& hooks = ProgressHooks::Installed();
    hooks.masterValue = [](std::string_view key) -> std::optional<std::string> {
      // "[Book]Page" + book + "Rank" + rank.
      size_t rank = key.rfind("Rank");
      if (key.rfind("[Book]Page", 0) != 0 || rank == std::string_view::npos) return std::nullopt;
      return std::to_string(std::stoi(std::string(key.substr(rank + 4))) - 1);
    };
    hooks.counselingTypes = [] { return App::Data::COUNSELING_TYPE_LIST; };
    hooks.choiceTypes = [] { return App::Data::CHOICE_TYPE_LIST; };
    hooks.hasText = [this](std::string_view key) { return texts.find(key) != texts.end(); };
    hooks.text = [this](std::string_view key) {
      auto found = texts.find(key);
      return found == texts.end() ? std::string() : found->second;
    };
    App::ScenarioProgress::Install();
    App::Data::SetRestartSceneLoader([this](std::string_view scene, float seconds) {
      sceneLoads.push_back(std::string(scene) + " " + std::to_string(seconds).substr(0, 3));
    });
    App::Utility::SetAnalyticsSender(
        [this](std::string_view event1, std::string_view event2, std::string_view event3, std::string_view ssid) {
          events.push_back(std::string(event1) + "|" + std::string(event2) + "|" + std::string(event3) + "|" +
                           std::string(ssid));
        });
    App::Utility::SetCustomEventSender(
        [this](std::string_view name, std::string_view parameter, std::string_view value) {
          events.push_back(std::string(name) + " " + std::string(parameter) + "=" + std::string(value));
        });
    App::Data::ClearStoryCaches();
  }

  void TearDown() override {
    App::Utility::SetAnalyticsSender(nullptr);
    App::Utility::SetCustomEventSender(nullptr);
    App::Data::SetRestartSceneLoader(nullptr);
    App::Data::ClearStoryCaches();
    ProgressHooks::Installed() = savedHooks_;
    App::Data::TextTables() = savedTextTables_;
    engine::Assets::SetRoot(savedRoot_);
    SettingsStore::Close();
  }

  // Puts the story at a scenario on a route without running the rules of a change, as a save
  // made elsewhere would.
  static void Place(const std::string& scenarioNo, const std::string& route, const std::string& route3) {
    SettingsStore::WriteText(PlayerStatus::SCENARIO_NO_KEY, scenarioNo);
    SettingsStore::WriteText(PlayerStatus::ROUTE_KEY, route);
    SettingsStore::WriteText(PlayerStatus::ROUTE3_KEY, route3);
  }

  // Adds the texts key + "1" to key + count.
  void AddSeries(const std::string& key, int count) {
    for (int n = 1; n <= count; ++n) texts[key + std::to_string(n)] = "text";
  }

  std::map<std::string, std::string, std::less<>> texts;
  std::vector<std::string> sceneLoads;
  // The analytics rows ("event1|event2|event3|sheet") and custom events ("name parameter=value")
  // reported, in order.
  std::vector<std::string> events;

 private:
  ProgressHooks savedHooks_;
  std::string savedRoot_;
  App::Data::TextTableHooks savedTextTables_;
};

}  // namespace story_test
