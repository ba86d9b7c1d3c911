#pragma once

#include <cstdint>
#include <string>

namespace App {

// The law/chaos balance of the player's dialogue choices and the branches it leans to. Only
// dialogues count ("対話" in the choice title); the answers of diagnoses do not.
class ChoiceBalance {
 public:
  ChoiceBalance() = delete;

  // Beyond this balance either way the player leans to law or chaos; within it they are
  // neutral.
  static constexpr std::int32_t NEUTRAL_LIMIT = 3;

  // +1 for every dialogue answered "Law", -1 for every one answered "Chaos".
  static std::int32_t LCType();
  // "Law", "Chaos" or "Neutral".
  static std::string LCTypeTrend();
  // The route the story takes at the chapter-2 branch: the current route once there is one;
  // "MU" for a balanced player who has reached both the ID and the SE ending; otherwise "ID"
  // for a leaning to chaos and "SE" for law or balance.
  static std::string RouteTrend();
};

}  // namespace App
