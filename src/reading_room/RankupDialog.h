#pragma once

#include <string_view>

#include "dialogs/DialogEgo.h"

// The rank-up dialog, opened with [book number (text)] by a book's row when a page begins a new
// rank. DialogEgo gives it its entrance (the close button held back a moment); this class fills
// "RankupLabel" with:
//   1. "TitleText": the book's title in "[UI]RankupLabel/TitleText", or in
//      "[UI]RankupLabel/TitleTextMax" when the book is finished (rank 5);
//   2. "ValueLayout": the book's EGO per second before and after the page, in
//      "[UI]RankupLabel/EgoText", its texts side by side VALUE_GAP apart and the row centred;
//   3. "QuoteText": the short quotation of the new rank, and under it "OriginText", its author
//      and title, ORIGIN_GAP below the quotation but never lower than ORIGIN_LOWEST.
class RankupDialog : public DialogEgo {
 public:
  static constexpr std::string_view NAME = "RankupDialog";
  static constexpr std::string_view TITLE_TEXT = "RankupLabel/TitleText";
  static constexpr std::string_view VALUE_LAYOUT = "RankupLabel/ValueLayout";
  static constexpr std::string_view EGO_TEXT_BEFORE = "RankupLabel/ValueLayout/EgoTextBefore";
  static constexpr std::string_view EGO_TEXT_AFTER = "RankupLabel/ValueLayout/EgoTextAfter";
  static constexpr std::string_view QUOTE_TEXT = "RankupLabel/QuoteText";
  static constexpr std::string_view ORIGIN_TEXT = "RankupLabel/OriginText";
  static constexpr std::string_view TITLE_KEY = "[UI]RankupLabel/TitleText";
  static constexpr std::string_view MAX_SUFFIX = "Max";
  static constexpr std::string_view EGO_KEY = "[UI]RankupLabel/EgoText";
  static constexpr std::string_view ORIGIN_KEY = "[UI]RankupLabel/OriginText";
  static constexpr float VALUE_GAP = 5;
  static constexpr float ORIGIN_GAP = 40;
  static constexpr float ORIGIN_LOWEST = -160;

  void OnShown(const DialogArgs& newArgs) override;

 private:
  void LayOutValues();
};
