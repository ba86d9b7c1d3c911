/*
 * Checks the amounts worked out from the master data and the player's progress: book income, tap
 * power and the prices of what can be bought next. Tests set pages, goals, borrowed books and the
 * fixture's `cleared` list, then compare display texts, where 1.00 A is 1,000 and 1.00 C is
 * 1,000,000,000. Data caches some results. The setters for pages, goals and borrowed books refresh
 * them, but `cleared` is a plain list, so the book tests call the update after changing it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "EconomySetup.h"
#include "core/BonusTime.h"
#include "core/PlayerStatus.h"
#include "core/StatusRegistry.h"
#include "core/Utility.h"
#include "data/BookEgoPoint.h"
#include "data/BookLevel.h"
#include "data/Data.h"
#include "data/PrizeLevel.h"

namespace economy_test {
namespace {

using App::BookEgoPoint;
using App::Data;
using namespace std::chrono_literals;

class EconomyTest : public EconomySetup {};

// The display text of an amount that may be absent, so that a missing price reads plainly.
std::string Text(const std::optional<EgoPoint>& amount) { return amount ? amount->ToString() : "none"; }

// The factors are 10, a 2 for each borrowed book up to 30, a 2 for each book goal reached, and the
// value of each time reward. They are multiplied together while the product fits: 10 * 2^30 would
// pass 2,147,483,647 and stays split, as does 10 * 100,000 * 100,000.
TEST_F(EconomyTest, BookPowerIsSplitSoThatNoFactorPassesTheIntLimit) {
  const struct {
    const char* what;
    std::vector<std::string> cleared;
    int bookGoals;
    size_t borrowed;
    std::vector<std::int32_t> factors;
  } cases[] = {
      {"nothing earned yet", {}, 0, 0, {10}},
      {"three Orchard books", {}, 0, 3, {80}},
      {"31 Orchard books count as 30", {}, 0, 31, {10, 1073741824}},
      {"two time rewards of 100,000", {"1章-1", "1章-2"}, 0, 0, {100000, 1000000}},
      {"a time reward and the book goal twice", {"1章-1"}, 2, 0, {4000000}},
      {"a tap reward leaves books alone", {"1章-3"}, 0, 0, {10}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    cleared = c.cleared;
    PrizeLevel::Set(BOOK_GOAL, c.bookGoals);
    PlayerStatus::SetReadingBookList(Books(c.borrowed));
    Data::UpdateEgoBookPower();
    EXPECT_EQ(Data::EgoBookPower(), c.factors);
  }
}

TEST_F(EconomyTest, BookIncomeIsTheBaseIncomeTimesEveryFactor) {
  // Book 2's base income is 1 at page 0, 2 at page 1 and 6 at page 2.
  const struct {
    // Page 2 gives 6 * 10 = 60, three borrowed books make it 6 * 80 = 480, and the bonus 60 * 3 =
    // 180. The split factors give 100,000 * 1,000,000, an income far beyond the int range.
    const char* what;
    std::vector<std::string> cleared;
    size_t borrowed;
    bool bonus;
    int page;
    const char* perSecond;
  } cases[] = {
      {"not borrowed", {}, 0, false, -1, "0.00"},
      {"only the fixed factor", {}, 0, false, 2, "60.00"},
      {"three Orchard books", {}, 3, false, 2, "480.00"},
      {"bonus time", {}, 0, true, 2, "180.00"},
      {"factors split at the limit", {"1章-1", "1章-2"}, 0, false, 0, "100.00 C"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    cleared = c.cleared;
    PlayerStatus::SetReadingBookList(Books(c.borrowed));
    Data::UpdateEgoBookPower();
    if (c.bonus) BonusTime::SetBonus();
    EXPECT_EQ(Text(BookEgoPoint::GetBookEgo(2, BookEgoPoint::PER_SECOND, c.page)), c.perSecond);
    // Moves the clock past the end of the bonus, or the next case would be tripled too.
    if (c.bonus) Pass(601s);
  }
}

// The income of the given page is taken from that of the page after it: 60 - 20 = 40 at page 1,
// and 10 - 0 = 10 for a book not yet borrowed. An unknown kind gives no amount.
TEST_F(EconomyTest, BuyingAPageAddsTheIncomeDifferenceOfTheTwoPages) {
  EXPECT_EQ(Text(BookEgoPoint::GetBookEgo(2, BookEgoPoint::ADD_PER_SECOND, 1)), "40.00");
  EXPECT_EQ(Text(BookEgoPoint::GetBookEgo(2, BookEgoPoint::ADD_PER_SECOND, -1)), "10.00");
  EXPECT_EQ(Text(BookEgoPoint::GetBookEgo(2, "income", 1)), "none");
}

// Book 1 gives 20 * 10 = 200 at page 0 and book 2 gives 6 * 10 = 60 at page 2.
TEST_F(EconomyTest, IncomePerSecondSumsEveryBorrowedBook) {
  BookLevel::Set("1", 0);
  BookLevel::Set("2", 2);
  Data::UpdateEgoPerSecond();
  // Book 1's base income is raised to 20 by the "MasterData" sheet.
  EXPECT_EQ(Data::EgoPerSecond().ToString(), "260.00");
  EXPECT_EQ(PlayerStatus::EgoPerSecond(), Data::EgoPerSecond());
}

// Tap power starts at 1,000. The bonus triples it, a tap reward multiplies it by its value, and
// each goal reached doubles it, so three goals give 2^3 = 8 times.
TEST_F(EconomyTest, TapPowerMultipliesTheStoryAndGoalFactors) {
  const struct {
    const char* what;
    std::vector<std::string> cleared;
    int tapGoals;
    bool bonus;
    const char* power;
  } cases[] = {
      {"nothing earned yet", {}, 0, false, "1.00 A"},
      {"bonus time", {}, 0, true, "3.00 A"},
      {"a tap reward of 100", {"1章-3"}, 0, false, "100.00 A"},
      {"the tap goal three times", {}, 3, false, "8.00 A"},
      {"a tap reward and the tap goal", {"1章-3"}, 1, false, "200.00 A"},
      {"a time reward leaves taps alone", {"1章-1"}, 0, false, "1.00 A"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    cleared = c.cleared;
    PrizeLevel::Set(TAP_GOAL, c.tapGoals);
    if (c.bonus) BonusTime::SetBonus();
    EXPECT_EQ(Data::GetEgoTapPower().ToString(), c.power);
    EXPECT_EQ(PlayerStatus::TapPower(), Data::GetEgoTapPower());
    if (c.bonus) Pass(601s);
  }
}

TEST_F(EconomyTest, TheStatusListingShowsTheWorkedOutIncomeAndTapPower) {
  BookLevel::Set("2", 2);
  cleared = {"1章-3"};
  const Tovenik::StatusClass* status = Tovenik::StatusRegistry::Find("PlayerStatus");
  ASSERT_NE(status, nullptr);
  const struct {
    const char* property;
    const char* text;
  } cases[] = {{"EgoPerSecond", "60.00"}, {"TapPower", "100.00 A"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.property);
    const Tovenik::StatusProperty* property = status->FindProperty(c.property);
    ASSERT_NE(property, nullptr);
    EXPECT_EQ(property->get(), c.text);
    // The property has no setter, so the listing can show the value but not change it.
    EXPECT_FALSE(property->set);
  }
}

// The argument is true for a close tap. The bonus multiplies on top: 1 A * 5 * 3 = 15 A.
TEST_F(EconomyTest, ATapPaysFiveTimesCloseAndThreeTimesFarWithTheBonusOnTop) {
  EXPECT_EQ(Data::TapPower(false).ToString(), "3.00 A");
  EXPECT_EQ(Data::TapPower(true).ToString(), "5.00 A");
  BonusTime::SetBonus();
  EXPECT_EQ(Data::TapPower(true).ToString(), "15.00 A");
}

TEST_F(EconomyTest, TheNextBookIsTheFirstOneNotYetBorrowed) {
  // Book 1's price is raised to 2 A by the "MasterData" sheet.
  EXPECT_EQ(Text(Data::NEXT_BOOK_PRICE()), "2.00 A");
  BookLevel::Set("1", 0);
  EXPECT_EQ(Text(Data::NEXT_BOOK_PRICE()), "100.00");
  // Page 0 already counts as borrowed. With no book left there is no price, rather than a price of
  // 0.
  for (int book = 2; book <= Data::BOOK_COUNT; ++book) BookLevel::Set(std::to_string(book), 0);
  EXPECT_EQ(Text(Data::NEXT_BOOK_PRICE()), "none");
}

TEST_F(EconomyTest, TheScenarioPriceIsTheCurrentScenariosPriceCell) {
  const struct {
    const char* scenarioNo;
    const char* price;
  } cases[] = {{"1章-2", "2.00 A"}, {"1章-4", "none"}, {"9章-9", "none"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scenarioNo);
    PlayerStatus::SetScenarioNo(c.scenarioNo);
    Data::UpdatePriceList();
    EXPECT_EQ(Text(Data::NEXT_SCENARIO_PRICE()), c.price);
  }
}

TEST_F(EconomyTest, TheOrchardPriceGrowsWithEveryBookBorrowed) {
  // The base price is 1.00 A and the factor 2 in the sheet "その他".
  const struct {
    // The price is 1,000 * 2^n, so 29 books give 536,870,912,000. From 30 on it is 0 and not
    // absent, so it has to be read together with ReadingBookIsOver.
    size_t borrowed;
    const char* price;
    bool over;
  } cases[] = {{0, "1.00 A", false}, {2, "4.00 A", false}, {29, "536.87 C", false},
               {30, "0.00", true},   {31, "0.00", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.borrowed);
    PlayerStatus::SetReadingBookList(Books(c.borrowed));
    EXPECT_EQ(Text(Data::NEXT_ORCHARD_BOOK_PRICE()), c.price);
    EXPECT_EQ(Data::ReadingBookIsOver(), c.over);
  }
}

TEST_F(EconomyTest, IntParametersComeFromTheMiscellaneousSheet) {
  EXPECT_EQ(App::Utility::GetIntParameter(Data::ORCHARD_PRICE_FACTOR), 2);
  EXPECT_EQ(Data::GetParameter(Data::ORCHARD_PRICE_BASE), "1.00A");
  EXPECT_EQ(Data::GetParameter("無い"), std::nullopt);
}

TEST_F(EconomyTest, ChangedInputsRebuildWhatFollowsFromThem) {
  BookLevel::Set("2", 0);
  EXPECT_EQ(Data::EgoPerSecond().ToString(), "10.00");

  // No update is called here: the setter itself refreshes the income, 10 * 2^3, and the Orchard
  // price, 1 A * 2^3.
  PlayerStatus::SetReadingBookList(Books(3));
  EXPECT_EQ(Data::EgoPerSecond().ToString(), "80.00");
  EXPECT_EQ(Text(Data::NEXT_ORCHARD_BOOK_PRICE()), "8.00 A");

  PrizeLevel::Set(BOOK_GOAL, 1);
  EXPECT_EQ(Data::EgoBookPower(), (std::vector<std::int32_t>{160}));
  EXPECT_EQ(Data::EgoPerSecond().ToString(), "160.00");

  // A page bought adds its income to the cached value, which must agree with a full sum.
  BookLevel::Add("2");
  EXPECT_EQ(Data::EgoPerSecond().ToString(), "320.00");
  Data::UpdateEgoPerSecond();
  EXPECT_EQ(Data::EgoPerSecond().ToString(), "320.00");

  // Borrowing book 1 enters its first rank, which moves the next book on.
  EXPECT_EQ(Text(Data::NEXT_BOOK_PRICE()), "2.00 A");
  BookLevel::Set("1", 0);
  EXPECT_EQ(Text(Data::NEXT_BOOK_PRICE()), "100.00");
}

TEST_F(EconomyTest, ThePageStoredKeepsTheCachedIncomeExact) {
  // Book 2 earns 10 at page 0, 20 at page 1, 300 at page 3 and 23.10 A at its last page, 5.
  const struct {
    int from;
    int to;
    const char* perSecond;
  } cases[] = {
      {-1, 0, "10.00"}, {0, 1, "20.00"}, {0, 3, "300.00"}, {3, 1, "20.00"}, {5, 6, "23.10 A"}, {1, 1, "20.00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
    BookLevel::Set("2", c.from);
    // A full sum gives each case an exact start, so the result shows how Set adjusts the cached
    // income. Going back from 3 to 1 takes the difference off, and 5 to 6 changes nothing because
    // 5 is the last page.
    Data::UpdateEgoPerSecond();
    BookLevel::Set("2", c.to);
    EXPECT_EQ(Data::EgoPerSecond().ToString(), c.perSecond);
  }
}

TEST_F(EconomyTest, InitThrowsTheCachedValuesAway) {
  BookLevel::Set("2", 0);
  Data::SetEgoPerSecond(EgoPoint(5.0f));
  EXPECT_EQ(Data::EgoPerSecond().ToString(), "5.00");
  // Init drops the cached 5 but not the stored page, so the next read works the income out anew as
  // 1 * 10.
  Data::Init();
  EXPECT_EQ(Data::EgoPerSecond().ToString(), "10.00");
}

}  // namespace
}  // namespace economy_test
