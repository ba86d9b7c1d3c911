#pragma once

#include <string>
#include <string_view>
#include <vector>

// Pages read per book, one stored page per book under "BookLevel" + book number. A book's page
// is -1 before it is borrowed, 0 once borrowed, and grows by one per page bought. Its pages are
// grouped into ranks 1 to 5; rank r starts at the page the master data gives for it, and the
// page at which rank 5 starts is the book's last page. Book numbers are decimal text unless an
// overload takes an int.
class BookLevel {
 public:
  static constexpr std::string_view label = "BookLevel";
  static constexpr std::string_view TITLE = "読破ページ数";
  static constexpr int RankMax = 5;
  static constexpr int BOOK_COUNT = 15;
  static constexpr int NOT_BORROWED = -1;

  static int Get(std::string_view bookNo);
  // Stores the page, at least NOT_BORROWED and at most the last page. When the book enters
  // another rank the balloon keys and prices are rebuilt; the book's income at the new page
  // joins the income per second.
  static void Set(std::string_view bookNo, int value);
  // Buys the next page.
  static void Add(std::string_view bookNo);
  static bool IsMax(std::string_view bookNo);
  // Forgets every book, for a restart of the story.
  static void Init();

  // The first page of a rank: 0 up to rank 1, the master data's threshold for ranks 2 to 5.
  static int GetPage(std::string_view bookNo, int rank);
  static int GetPage(int bookNo, int rank);
  static std::string GetPageString(std::string_view bookNo, int rank);
  // The rank of a page: 0 before the book is borrowed, else the highest rank it has reached.
  static int GetRank(std::string_view bookNo);
  static int GetRank(std::string_view bookNo, int page);
  // Pages read within the current rank.
  static int GetCurrentInRank(std::string_view bookNo);
  static int GetCurrentInRank(std::string_view bookNo, int page);
  // Pages of the current rank; 0 in the last rank, which starts at the last page.
  static int GetMaxPageInRank(std::string_view bookNo);
  static int GetMaxPageInRank(std::string_view bookNo, int page);

  // The indexed range of books for the save-data interface: titles are book numbers.
  static int Min() { return 1; }
  static int Max() { return BOOK_COUNT; }
  static std::string GetTitle(int bookNo);
  // The number, "." and the book's one-line title.
  static std::string GetLabel(int bookNo);
  static std::vector<std::string> TitleList();
};
