#pragma once

#include <string>
#include <string_view>
#include <vector>

// The answer chosen in each dialogue or diagnosis ("Law", "Chaos", "Neutral" or another answer
// word), stored under "UserChoice" + choice title.
class UserChoice {
 public:
  static constexpr std::string_view label = "UserChoice";
  static constexpr std::string_view TITLE = "選択肢";

  static std::string Get(std::string_view title);
  // Stores an answer; the balloon keys follow.
  static void Set(std::string_view title, std::string_view value);
  // Forgets the answers of every choice, for a restart of the story.
  static void Init();

  // The indexed range of choices for the save-data interface, in choice-list order.
  static int Min() { return 1; }
  static int Max();
  static std::string GetTitle(int no);
  static std::vector<std::string> TitleList();
};
