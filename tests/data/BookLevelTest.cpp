#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ProgressSetup.h"
#include "core/PlayerResult.h"
#include "data/BookLevel.h"
#include "engine/Log.h"
#include "localization/TextLocalization.h"

namespace {

using ::testing::ElementsAre;

// Book 3 reaches rank 2 at page 3, rank 3 at 6, rank 4 at 10 and its last page, rank 5, at 15.
class BookLevelTest : public progress_test::ProgressSetup {
 protected:
  void SetUp() override {
    ProgressSetup::SetUp();
    master = {{"[Book]Page3Rank2", "3"}, {"[Book]Page3Rank3", "6"}, {"[Book]Page3Rank4", "10"},
              {"[Book]Page3Rank5", "15"}};
  }
};

TEST_F(BookLevelTest, NewBookIsBorrowedWithItsFirstPage) {
  EXPECT_EQ(BookLevel::Get("3"), -1);
  EXPECT_EQ(BookLevel::GetRank("3"), 0);
  EXPECT_EQ(BookLevel::GetCurrentInRank("3"), -1);
  BookLevel::Add("3");
  EXPECT_EQ(BookLevel::Get("3"), 0);
  EXPECT_EQ(BookLevel::GetRank("3"), 1);
  EXPECT_EQ(PlayerResult::BookPageSum(), 1);
  EXPECT_THAT(events, ElementsAre("rank", "page 3=0"));
}

TEST_F(BookLevelTest, RanksFollowThePageThresholds) {
  struct Case {
    int page;
    int rank;
    int inRank;
    int pagesOfRank;
  };
  const Case cases[] = {
      {-1, 0, -1, 0}, {0, 1, 0, 3}, {2, 1, 2, 3}, {3, 2, 0, 3},
      {9, 3, 3, 4},   {14, 4, 4, 5}, {15, 5, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    EXPECT_EQ(BookLevel::GetRank("3", c.page), c.rank);
    EXPECT_EQ(BookLevel::GetCurrentInRank("3", c.page), c.inRank);
    EXPECT_EQ(BookLevel::GetMaxPageInRank("3", c.page), c.pagesOfRank);
  }
  EXPECT_EQ(BookLevel::GetPage(3, 1), 0);
  EXPECT_EQ(BookLevel::GetPage(3, 4), 10);
  EXPECT_EQ(BookLevel::GetPageString("3", 5), "15");
}

TEST_F(BookLevelTest, BuyingThePageThatStartsARankRebuildsOnce) {
  BookLevel::Set("3", 2);
  events.clear();
  BookLevel::Add("3");
  EXPECT_EQ(BookLevel::GetRank("3"), 2);
  EXPECT_THAT(events, ElementsAre("rank", "page 3=3"));
  events.clear();
  BookLevel::Add("3");
  EXPECT_THAT(events, ElementsAre("page 3=4"));
  // Setting a page directly is no purchase: only the two pages bought count.
  EXPECT_EQ(PlayerResult::BookPageSum(), 2);
}

TEST_F(BookLevelTest, PagesStopAtTheLastPage) {
  BookLevel::Set("3", 40);
  EXPECT_EQ(BookLevel::Get("3"), 15);
  EXPECT_TRUE(BookLevel::IsMax("3"));
  EXPECT_EQ(BookLevel::GetMaxPageInRank("3"), 0);
  BookLevel::Add("3");
  EXPECT_EQ(BookLevel::Get("3"), 15);
}

TEST_F(BookLevelTest, PagesBelowNotBorrowedAreStoredAsNotBorrowed) {
  BookLevel::Set("3", 4);
  events.clear();
  BookLevel::Set("3", -7);
  EXPECT_EQ(SettingsStore::ReadInt("BookLevel3", 0), -1);
  EXPECT_THAT(events, ElementsAre("rank", "page 3=-1"));
}

TEST_F(BookLevelTest, InitForgetsEveryBook) {
  BookLevel::Set("3", 5);
  BookLevel::Set("15", 0);
  BookLevel::Init();
  EXPECT_EQ(BookLevel::Get("3"), -1);
  EXPECT_EQ(BookLevel::Get("15"), -1);
}

TEST_F(BookLevelTest, DamagedDataFallsBack) {
  SettingsStore::WriteInt("BookLevel3", -7);
  engine::LogCapture log;
  EXPECT_EQ(BookLevel::Get("3"), -1);
  EXPECT_TRUE(log.Contains("stored page -7 of book 3"));
  master["[Book]Page3Rank2"] = "three";
  EXPECT_EQ(BookLevel::GetPage("3", 2), 0);
  EXPECT_TRUE(log.Contains("[Book]Page3Rank2 is \"three\""));
  EXPECT_EQ(BookLevel::GetPage("4", 2), 0);
}

TEST_F(BookLevelTest, RangeAndLabels) {
  EXPECT_EQ(BookLevel::Min(), 1);
  EXPECT_EQ(BookLevel::Max(), 15);
  std::vector<std::string> titles = BookLevel::TitleList();
  ASSERT_EQ(titles.size(), 15u);
  EXPECT_EQ(titles.front(), "1");
  EXPECT_EQ(titles.back(), "15");
  EXPECT_EQ(BookLevel::GetTitle(7), "7");
  // The label takes the one-line title from the text tables (Japanese without a language list).
  TextLocalization::STRINGS_TABLE["[Book]Title3"] = "心の\n図書館";
  EXPECT_EQ(BookLevel::GetLabel(3), "3.心の図書館");
  TextLocalization::Clear();
}

}  // namespace
