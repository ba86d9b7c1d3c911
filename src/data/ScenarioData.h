#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace App {

// The scenario lookups and story rules that Data offers: where a scenario number stands in the
// scenario list and what its row says, the script keys of Es's lines, the step to the next
// scenario, the cleared-scenario and balloon key lists, and the restart of the story. They are
// declared here, apart from the loading and the economy in Data.h, and Data inherits them, so
// that callers write Data::GetScenarioIndex like any other member of Data.
//
// A scenario number is a text such as "1章-1", "3章MU-6" or "4章ID-2": chapter, "章", the
// route code in chapters 3 and 4, "-", episode. The rules test it by substring, never parse it.
// A number that is not in the list has index -1, an empty type and specific, no item data and
// no next number.
class ScenarioData {
 public:
  // The value stored while the story is being restarted; it is not a key of the list.
  static constexpr std::string_view RESTART = "退行";
  // The markers of column 2 that the rules test for.
  static constexpr std::string_view ROUTE_BRANCH = "ルート分岐";
  static constexpr std::string_view ES_ABSENT = "エス不在";
  // The scene a restart goes back to, and how long its transition takes.
  static constexpr std::string_view RESTART_SCENE = "探求";
  static constexpr float RESTART_TRANSITION_SECONDS = 0.5f;

  using ItemCells = std::array<std::string, 3>;
  // Loads a scene for the restart, behind a transition of the given length.
  using SceneLoader = std::function<void(std::string_view scene, float seconds)>;

  // The route code a scenario number carries: the first of "ID", "SE", "MU" it contains, or "".
  static std::string GetRoute(std::string_view scenarioNo);
  // The part of a scenario number before its first "-" ("1章", "3章MU"); the whole text when
  // it has none.
  static std::string GetChapterPrefix(std::string_view scenarioNo);

  static int GetScenarioIndex(std::string_view no);
  // Column 1, the type that names the scenario's script.
  static std::string GetScenarioType(std::string_view no);
  // Column 2, the markers of the scenario's role; an empty `no` means the current scenario.
  static std::string GetScenarioSpecific(std::string_view no = {});
  // Columns 3, 4 and 5: price, effect kind and effect value.
  static std::optional<ItemCells> GetScenarioItemData(std::string_view no);
  // The text key "[Es]" + type + "_" + type1, then "-" + type2 when type2 is not empty, then
  // "-" + index when index is above 0; none when the text tables do not hold it.
  static std::optional<std::string> GetScenarioKey(std::string_view scenarioType, std::string_view type1,
                                                   std::string_view type2 = {}, int index = 0);

  // The scenario after the current one: a chapter-3 route end leads to chapter 4 of its route,
  // any other number to the next key of the list; "" at the end of the story or for a number
  // that is not in the list.
  static std::string GetNextScenarioNo();
  // Moves the story to the next scenario; at the end of the story it stays where it is.
  static void GoToNextScenario();
  // The specific of the next scenario; "" when there is none.
  static std::string GetNextScenarioSpecific();

  // The scenario numbers counted as cleared on the player's path (ClearScenarioList). Reading
  // it builds it when absent; the rebuild also arms the first butterfly bonuses once chapter 1
  // reaches its third episode.
  static const std::vector<std::string>& CLEAR_SCENARIO_LIST();
  static void UpdateClearScenarioList();
  // The text keys the speech balloons are drawn from (CommentKeyList); built when absent.
  static const std::vector<std::string>& COMMENT_KEY_LIST();
  static void UpdateCommentList();
  // Throws both lists away; they are rebuilt on their next read.
  static void ClearStoryCaches();

  // Starts the story again: back to the reading room, books and choices forgotten, no route,
  // the scenario number RESTART and no EGO. Diagnosis results, endings and statistics stay.
  static void Restart();
  // Replaces how the restart loads the reading room; none restores the plain scene load.
  static void SetRestartSceneLoader(SceneLoader loader);

 protected:
  ScenarioData() = delete;
};

}  // namespace App
