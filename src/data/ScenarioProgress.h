#pragma once

#include <string>
#include <string_view>

namespace App {

// What follows from a new scenario number, and the installation of the story rules into the
// layers that ask for them (the player status, the progress lists, the economy, the helpers).
//
// Storing a new number makes the route follow it, rebuilds the cleared list, the balloon keys
// and the book powers, and reports the scenario level to analytics; entering the first episode
// of a chapter also reports the chapter just read, with the number of endings reached so far.
class ScenarioProgress {
 public:
  ScenarioProgress() = delete;

  static constexpr std::string_view SCENARIO_EVENT = "scenario_lv";
  static constexpr std::string_view SCENARIO_EVENT_PARAMETER = "scenario_no";
  static constexpr std::string_view CHAPTER_READ_EVENT = "シナリオ読了";

  // Runs after PlayerStatus stored `newScenarioNo` in place of `oldScenarioNo`.
  static void OnScenarioNoChanged(const std::string& oldScenarioNo, const std::string& newScenarioNo);

  // Installs the story rules; the program does this at start-up, tests after replacing hooks.
  static void Install();
};

}  // namespace App
