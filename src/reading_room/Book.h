#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/EgoPoint.h"
#include "engine/ClickReceiver.h"
#include "engine/Component.h"
#include "engine/ComponentType.h"
#include "engine/Routine.h"
#include "engine/UpdateButtonReceiver.h"

// One row of the reading room's book list, named "BookItem" + the book's number. A book is
// borrowed with the first purchase ("ReadButton1") and read one page per purchase after that
// ("ReadButton2"); every page costs EGO and raises the income per second. Its pages fall into
// ranks 1 to 5 (BookLevel); the first page of ranks 2 to 5 opens the rank-up dialog, and rank 5
// is the finished book.
//
// The row shows, in UpdateButton (when it is enabled, after every purchase, and whenever the
// income per second is worked out afresh, which broadcasts UpdateButton under "BookListView"):
//   1. the book's income at its page in "BookStatus/EgoPerSecond", in the pattern of
//      "[UI]BookStatus/EgoPerSecond" without blanks, with its unit just after the number;
//   2. a finished book: the "Complete" mark and a full progress bar, no buttons, no price;
//   3. otherwise the borrow button and the veil while the book is not borrowed, the page
//      button once it is; the bar filled by the pages read of the rank; the price of the next
//      page in the button shown, the page button also with the page it reads, the income that
//      page adds and a star per rank reached.
// Every fixed step the shown button takes taps exactly when the balance pays the price
// (UpdateStatus); a page whose price the book table lacks (logged) is never sold.
class Book : public engine::Component, public engine::ClickReceiver, public engine::UpdateButtonReceiver {
 public:
  static constexpr std::string_view ITEM_PREFIX = "BookItem";

  // Parts of the row.
  static constexpr std::string_view TITLE_TEXT = "TitleText";
  static constexpr std::string_view EGO_PER_SECOND = "BookStatus/EgoPerSecond";
  static constexpr std::string_view EGO_PER_SECOND_UNIT = "BookStatus/EgoPerSecond/EgoPerSecondUnit";
  static constexpr std::string_view PROGRESS_BAR = "BookStatus/ProgressBar";
  static constexpr std::string_view READ_BUTTON = "ReadButton";
  static constexpr std::string_view BORROW_BUTTON = "ReadButton1";
  static constexpr std::string_view BORROW_PRICE = "ReadButton1/PriceText";
  static constexpr std::string_view PAGE_BUTTON = "ReadButton2";
  static constexpr std::string_view READ_COUNT = "ReadButton2/ReadCountText";
  static constexpr std::string_view PER_SECOND = "ReadButton2/PerSecondText";
  static constexpr std::string_view PAGE_PRICE = "ReadButton2/PriceText";
  // "ReadButton2/Marker" + 1 to 4.
  static constexpr std::string_view MARKER = "ReadButton2/Marker";
  static constexpr std::string_view FLIP_PAGE = "ReadButton2/FlipPage";
  static constexpr std::string_view INACTIVE_FILTER = "InActiveFilter";
  static constexpr std::string_view COMPLETE = "Complete";
  static constexpr std::string_view AUTHOR_IMAGE = "AuthorImage";

  // The display patterns, and the texts the row's own text takes its place from.
  static constexpr std::string_view EGO_PER_SECOND_KEY = "[UI]BookStatus/EgoPerSecond";
  static constexpr std::string_view BORROW_PRICE_KEY = "[UI]ReadButton1/PriceText";
  static constexpr std::string_view READ_COUNT_KEY = "[UI]ReadButton2/ReadCountText";
  static constexpr std::string_view PER_SECOND_KEY = "[UI]ReadButton2/PerSecondText";
  static constexpr std::string_view PAGE_PRICE_KEY = "[UI]ReadButton2/PriceText";

  static constexpr int MARKER_COUNT = 4;
  // The pictures of a read button that the balance pays for, and of one it does not.
  static constexpr std::string_view BORROW_SPRITE = "books/ReadButton_Borrow";
  static constexpr std::string_view READ_SPRITE = "books/ReadButton_Read";
  static constexpr std::string_view DISABLED_SPRITE = "books/ReadButton_Disabled";

  // The number of a book named by its decimal text ("1" to "15"); none for any other text.
  static std::optional<int> Number(std::string_view bookNo);
  // The cover of book n, "books/BookCover" + n in two digits.
  static std::string CoverSprite(std::string_view bookNo);

  // n, the row's name without "BookItem"; set when the row is made.
  std::string BookNo;
  // What the next page costs; none for a finished book or a row without a book.
  std::optional<EgoPoint> BookPrice;

  void Awake() override;
  void OnEnable() override;
  void FixedUpdate() override;
  void UpdateButton() override;
  void UpdateStatus();
  // A read button buys the next page (BuyPage); the cover opens the book dialog to look at.
  bool OnClick(engine::GameObject* clickObject) override;
  // Pays the next page and reads it: a balance short of the price, or a finished book, changes
  // nothing (false). The first page borrows the book and opens the book dialog in its
  // just-borrowed form; a later one turns the button's page, and the first page of a rank opens
  // the rank-up dialog.
  bool BuyPage();

 private:
  engine::GameObject* Part(std::string_view path) const;
  void SetShown(std::string_view path, bool shown) const;
  void SetText(std::string_view path, std::string text) const;
  void SetFill(float amount) const;
  void ShowIncome(int page) const;
  // Shows the page turning on the read button, once, unless it is turning already.
  void FlipPage();

  // What the read buttons show now: payable or not; none until UpdateStatus has set them.
  std::optional<bool> shownAffordable_;
};
