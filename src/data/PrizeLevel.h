#pragma once

#include <string>
#include <string_view>
#include <vector>

// How many times each goal has been reached, stored under the goal's title + "目標達成".
class PrizeLevel {
 public:
  static constexpr std::string_view label = "目標達成";
  static constexpr std::string_view TITLE = "目標達成";

  static int Get(std::string_view name);
  // Stores the count; the book power, and with it income and prices, follow.
  static void Set(std::string_view name, int value);
  static void Add(std::string_view name, int add);

  // The indexed range of goals for the save-data interface, in goal-row order.
  static int Min() { return 1; }
  static int Max();
  static std::string GetTitle(int no);
  static std::vector<std::string> TitleList();
};
