#include "data/ChoiceBalance.h"

#include <string_view>

#include "core/PlayerResult.h"
#include "core/PlayerStatus.h"
#include "data/UserChoice.h"

namespace App {
namespace {

constexpr std::string_view DIALOGUE = "対話";

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

}  // namespace

std::int32_t ChoiceBalance::LCType() {
  std::int32_t balance = 0;
  for (const std::string& title : UserChoice::TitleList()) {
    if (!Contains(title, DIALOGUE)) continue;
    std::string answer = UserChoice::Get(title);
    if (answer == "Law") {
      ++balance;
    } else if (answer == "Chaos") {
      --balance;
    }
  }
  return balance;
}

std::string ChoiceBalance::LCTypeTrend() {
  std::int32_t balance = LCType();
  if (balance > NEUTRAL_LIMIT) return "Law";
  if (balance < -NEUTRAL_LIMIT) return "Chaos";
  return "Neutral";
}

std::string ChoiceBalance::RouteTrend() {
  std::string route = PlayerStatus::Route();
  if (!route.empty()) return route;
  std::int32_t balance = LCType();
  std::string endings = PlayerResult::Ending();
  if (Contains(endings, "SE") && Contains(endings, "ID") && balance >= -NEUTRAL_LIMIT && balance <= NEUTRAL_LIMIT) {
    return "MU";
  }
  return balance < 0 ? "ID" : "SE";
}

}  // namespace App
