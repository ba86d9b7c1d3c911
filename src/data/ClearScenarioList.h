#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace App {

// Which scenarios count as cleared: every key of the scenario list before the current scenario
// number that lies on the player's path. Income and the library read it, so a scenario of a
// route the player did not take must not count.
class ClearScenarioList {
 public:
  ClearScenarioList() = delete;

  // The cleared keys for a story at `scenarioNo` on `route`, which entered chapter 3 on
  // `route3`, over the list's keys in story order.
  //
  // The ending of the MU route ("4章MU") counts every shared and MU scenario. Otherwise
  // chapter 3 counts only while the route is the one it was entered on, and scenarios of other
  // routes never count. When the MU route turned to ID or SE inside chapter 3, the MU
  // scenarios played before the turn (1 to 4) and the route's fifth one count, and in chapter
  // 4 also the route's chapter end. Nothing counts while the story is being restarted.
  static std::vector<std::string> Build(std::string_view scenarioNo, std::string_view route, std::string_view route3,
                                        const std::vector<std::string>& keys);
};

}  // namespace App
