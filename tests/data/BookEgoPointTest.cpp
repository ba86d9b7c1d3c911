#include "data/BookEgoPoint.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EconomySetup.h"

namespace economy_test {
namespace {

using App::BookEgoPoint;

class BookEgoPointTest : public EconomySetup {};

// Ranks start at pages 2, 3, 4 and 5; prices grow by 2 per page and 3, 5, 7 and 11 per rank,
// incomes by 2 per page and 1, 3, 5, 7 and 11 on the first page of ranks 1 to 5.
TEST_F(BookEgoPointTest, TheTableFollowsThePageAndRankFactors) {
  std::vector<std::string> books = BookEgoPoint::MakeBookEgoListAll();
  ASSERT_EQ(books.size(), 15u);
  const struct {
    int book;
    const char* text;
  } cases[] = {
      // The "MasterData" sheet raises book 1's first price and income.
      {1,
       "2.00 A\t4.00 A\t8.00 A\t12.00 A\t60.00 A\t420.00 A\n"
       "20.00\t40.00\t120.00\t600.00\t4.20 A\t46.20 A"},
      {2,
       "100.00\t200.00\t400.00\t600.00\t3.00 A\t21.00 A\n"
       "1.00\t2.00\t6.00\t30.00\t210.00\t2.31 A"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.book);
    EXPECT_EQ(books[static_cast<size_t>(c.book - 1)], c.text);
  }
}

TEST_F(BookEgoPointTest, RankUpPagesAreTheFirstPagesOfTheRanks) {
  const struct {
    int page;
    bool rankUp;
  } cases[] = {{-1, false}, {0, true}, {1, false}, {2, true}, {5, true}, {6, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    EXPECT_EQ(BookEgoPoint::IsRankUp(3, c.page), c.rankUp);
  }
}

}  // namespace
}  // namespace economy_test
