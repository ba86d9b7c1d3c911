#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/EgoPoint.h"

namespace App {

// The price and income of every page of the fifteen books, read from the book EGO table of
// the master data (two rows per book: prices, then base incomes), and the generator of that
// table from the book constants.
class BookEgoPoint {
 public:
  BookEgoPoint() = delete;

  static constexpr std::string_view PRICE = "price";
  static constexpr std::string_view PER_SECOND = "per_second";
  static constexpr std::string_view ADD_PER_SECOND = "add_per_second";

  // At the book's current page.
  static std::optional<EgoPoint> GetBookEgo(int book, std::string_view type);
  // "price": what the next page costs at `page` (page -1: borrowing the book). "per_second":
  // the book's income at `page` with every book power applied, zero before it is borrowed.
  // "add_per_second": what buying the page after `page` adds to the income. Any other type,
  // or a table without the cell, is logged and gives none.
  static std::optional<EgoPoint> GetBookEgo(int book, std::string_view type, int page);
  // Whether `page` is the first page of one of the ranks 1 to 5.
  static bool IsRankUp(int book, int page);
  // The book EGO table, one text per book: its price line and its income line.
  static std::vector<std::string> MakeBookEgoListAll();
};

}  // namespace App
