#include "data/BookEgoPoint.h"

#include <charconv>
#include <cstdlib>

#include "data/BookLevel.h"
#include "data/Data.h"
#include "engine/Log.h"

namespace App {

namespace {

// Cell `cell` of row `row` of the book EGO table, parsed; a missing cell is logged.
std::optional<EgoPoint> TableCell(int book, size_t row, int cell) {
  const Data::Rows& table = Data::BOOKEGO_DATA;
  if (row >= table.size() || cell < 0 || static_cast<size_t>(cell) >= table[row].size()) {
    engine::Log::Error("BookEgoPoint: the book EGO table has no cell ", cell, " in row ", row,
                       " (book ", book, ")");
    return std::nullopt;
  }
  return EgoPoint::CreateInstance(table[row][static_cast<size_t>(cell)]);
}

// A book constant of the master data read as a factor; a missing or unreadable one is logged
// and counts as 1, which leaves the amount as it is.
float Factor(const std::string& key) {
  auto found = Data::DIC.find(key);
  if (found == Data::DIC.end() || found->second.empty()) {
    engine::Log::Error("BookEgoPoint: no ", key, "; using 1");
    return 1.0f;
  }
  const std::string& text = found->second.front();
  float value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) {
    engine::Log::Error("BookEgoPoint: ", key, " is \"", text, "\", not a number; using 1");
    return 1.0f;
  }
  return value;
}

std::string JoinTabs(const std::vector<EgoPoint>& amounts) {
  std::string line;
  for (size_t i = 0; i < amounts.size(); ++i) {
    if (i > 0) line.push_back('\t');
    line += amounts[i].ToString();
  }
  return line;
}

}  // namespace

std::optional<EgoPoint> BookEgoPoint::GetBookEgo(int book, std::string_view type) {
  return GetBookEgo(book, type, BookLevel::Get(std::to_string(book)));
}

std::optional<EgoPoint> BookEgoPoint::GetBookEgo(int book, std::string_view type, int page) {
  Data::EnsureLoaded();
  const size_t priceRow = static_cast<size_t>(2 * (book - 1));
  if (type == PRICE) return TableCell(book, priceRow, page + 1);
  if (type == PER_SECOND) {
    if (page < 0) return EgoPoint();
    std::optional<EgoPoint> base = TableCell(book, priceRow + 1, page);
    if (!base) return std::nullopt;
    return Data::GetEgoBookPower(*base, true);
  }
  if (type == ADD_PER_SECOND) {
    std::optional<EgoPoint> next = GetBookEgo(book, PER_SECOND, page + 1);
    std::optional<EgoPoint> now = GetBookEgo(book, PER_SECOND, page);
    if (!next || !now) return std::nullopt;
    return *next - *now;
  }
  engine::Log::Error("BookEgoPoint: unknown type ", type);
  return std::nullopt;
}

bool BookEgoPoint::IsRankUp(int book, int page) {
  for (int rank = 1; rank <= BookLevel::RankMax; ++rank)
    if (page == BookLevel::GetPage(book, rank)) return true;
  return false;
}

std::vector<std::string> BookEgoPoint::MakeBookEgoListAll() {
  Data::EnsureLoaded();
  std::vector<std::string> books;
  const float priceGain = Factor("BOOK_PRICE_GAIN");
  const float earnGain = Factor("BOOK_EARN_GAIN");
  for (int book = 1; book <= Data::BOOK_COUNT; ++book) {
    std::vector<EgoPoint> parameter = Data::BOOK_PARAMETER(book);
    parameter.resize(2);
    const std::string bookNo = std::to_string(book);
    const int lastPage = BookLevel::GetPage(book, BookLevel::RankMax);

    std::vector<EgoPoint> prices;
    for (int page = -1; page <= lastPage - 1; ++page) {
      // Page -1 is rank 0, whose first page is 0, so borrowing costs the first price itself.
      EgoPoint price = parameter[0];
      const int rank = BookLevel::GetRank(bookNo, page);
      for (int c = 2; c <= rank; ++c) price = price * Factor("BOOK_PRICE_RANK" + std::to_string(c));
      const int steps = page - BookLevel::GetPage(book, rank) + 1;
      for (int s = 0; s < steps; ++s) price = price * priceGain;
      prices.push_back(price);
    }

    // Each income builds on the one before it, since page i multiplies every factor of the
    // pages up to it.
    std::vector<EgoPoint> incomes;
    EgoPoint income = parameter[1];
    for (int page = 0; page <= lastPage; ++page) {
      if (IsRankUp(book, page))
        income = income * Factor("BOOK_EARN_RANK" + std::to_string(BookLevel::GetRank(bookNo, page)));
      else
        income = income * earnGain;
      incomes.push_back(income);
    }
    books.push_back(JoinTabs(prices) + "\n" + JoinTabs(incomes));
  }
  return books;
}

}  // namespace App
