#pragma once

#include <string>
#include <string_view>
#include <vector>

// The result of each diagnosis, stored as its result-type text under "Counseling" + diagnosis
// id + "Result", and whether the player has viewed it ("Counseling" + id + "New", 1 once seen).
class CounselingResult {
 public:
  static constexpr std::string_view label = "Counseling";
  static constexpr std::string_view TITLE = "診断結果";

  // The result of diagnosis `no` of the diagnosis list.
  static std::string Get(int no);
  static std::string Get(std::string_view scenarioID);
  // Stores a result; the balloon keys follow.
  static void Set(std::string_view scenarioID, std::string_view value);
  // Marks the result as viewed.
  static void Read(std::string_view scenarioID);
  // A result is stored and has not been viewed.
  static bool IsNew(std::string_view scenarioID);

  // The indexed range of diagnoses for the save-data interface, in diagnosis-list order.
  static int Min() { return 1; }
  static int Max();
  static std::string GetTitle(int no);
  static std::vector<std::string> TitleList();
};
