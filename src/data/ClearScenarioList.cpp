#include "data/ClearScenarioList.h"

#include "data/ScenarioData.h"

namespace App {
namespace {

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

bool HasRouteCode(std::string_view key) { return Contains(key, "ID") || Contains(key, "SE") || Contains(key, "MU"); }

}  // namespace

std::vector<std::string> ClearScenarioList::Build(std::string_view scenarioNo, std::string_view route,
                                                  std::string_view route3, const std::vector<std::string>& keys) {
  std::vector<std::string> cleared;
  if (scenarioNo == ScenarioData::RESTART) return cleared;

  bool muEnding = Contains(scenarioNo, "4章MU");
  bool routeTurned = route != route3;
  for (const std::string& key : keys) {
    if (key == scenarioNo) break;
    if (muEnding) {
      if (Contains(key, "ID") || Contains(key, "SE")) continue;
    } else {
      if (Contains(key, "3章") && routeTurned) continue;
      if (HasRouteCode(key) && !Contains(key, route)) continue;
    }
    cleared.push_back(key);
  }

  if (!muEnding && routeTurned) {
    for (std::string_view episode : {"3章MU-1", "3章MU-2", "3章MU-3", "3章MU-4"}) cleared.emplace_back(episode);
    std::string chapter3 = "3章" + std::string(route);
    cleared.push_back(chapter3 + "-5");
    if (Contains(scenarioNo, "4章")) cleared.push_back(chapter3 + "-6");
  }
  return cleared;
}

}  // namespace App
