#pragma once

#include <string>
#include <string_view>

#include "dialogs/DialogEgo.h"
#include "engine/Object.h"

// The pages of a book, opened from the book dialog's cover with [book number (text), rank]:
// for each rank 1 to 4 the book has reached, a long quotation from it, the page it stands on
// and the Ego's remark on it. Japanese is set vertically (VerticalText, columns from the right)
// in "VerticalLayout"; English and Korean horizontally in "HorizontalLayout". The pages turn
// right to left, as a Japanese book's do: "BookPageLeft" goes to the next rank, "BookPageRight"
// to the one before, a bookmark to its own; going past the first or the highest reached rank
// closes the dialog.
//
// Showing a rank r (a rank outside 1 to 4, or above the book's, closes the dialog instead):
//   1. "TitleText": the title on one line, its letters spaced by TitleSpacing;
//   2. "Bookmark" 1 to 4: the page of that rank on the ribbon ("Text", and "Active/Text" on the
//      longer ribbon of the rank shown), grey and not tappable for a rank not reached yet;
//   3. the remark "[Fukidasi]Book" n "Rank" r, the quotation "[Book]QuoteL" n "Rank" r and its
//      origin "[Book]OriginL" n in the layout in use: vertically with at most
//      QUOTE_COLUMN_LENGTH characters per column for the quotation, the origin without commas
//      and full stops and broken before its "『" when it is long; horizontally with the
//      quotation's line spacing by its length (QuoteLineSpacing);
//   4. "PageText": the page of the rank.
class BookPageDialog : public DialogEgo {
 public:
  static constexpr std::string_view NAME = "BookPageDialog";
  static constexpr std::string_view VERTICAL_LAYOUT = "VerticalLayout";
  static constexpr std::string_view HORIZONTAL_LAYOUT = "HorizontalLayout";
  static constexpr std::string_view TITLE_TEXT = "TitleText";
  static constexpr std::string_view PAGE_TEXT = "PageText";
  static constexpr std::string_view QUOTE_TEXT = "QuoteText";
  static constexpr std::string_view FUKIDASI_TEXT = "FukidasiText";
  static constexpr std::string_view ORIGIN_TEXT = "OriginText";
  static constexpr std::string_view BOOKMARK = "Bookmark";
  static constexpr std::string_view BOOKMARK_TEXT = "/Text";
  static constexpr std::string_view BOOKMARK_ACTIVE = "/Active";
  static constexpr std::string_view PAGE_LEFT = "BookPageLeft";
  static constexpr std::string_view PAGE_RIGHT = "BookPageRight";
  static constexpr int PAGE_RANK_MAX = 4;
  static constexpr int QUOTE_COLUMN_LENGTH = 22;
  // An origin longer than this breaks before its "『" in vertical writing.
  static constexpr int ORIGIN_COLUMN_LENGTH = 24;
  // A horizontal quotation longer than this many characters is set without extra line space.
  static constexpr int LONG_QUOTE_LENGTH = 450;
  static constexpr float LONG_QUOTE_LINE_SPACING = 0;
  static constexpr float QUOTE_LINE_SPACING = 20;

  // The layout in use: "VerticalLayout" or "HorizontalLayout".
  engine::Ref<engine::GameObject> _mainLayout;
  // The Ego's remark shown.
  std::string _fukidasiText;

  // The letter spacing of a title of so many characters: tight for long ones, wide for short.
  static float TitleSpacing(int characters);
  // The line spacing of a horizontal quotation of so many characters.
  static float QuoteLineSpacing(int characters);
  // The origin as the vertical layout sets it.
  static std::string VerticalOrigin(std::string origin);

  void Awake() override;
  void OnShown(const DialogArgs& newArgs) override;
  bool OnClick(engine::GameObject* clickObject) override;
  const std::string& GetFukidasiText() const { return _fukidasiText; }

  // The rank shown; 0 before a rank has been shown.
  int Rank() const { return rank_; }

 private:
  void ShowPage(const std::string& bookNo, int rank);
  void ShowBookmarks(const std::string& bookNo, int shown, int reached);
  void TurnTo(int rank);

  int rank_ = 0;
};
