#include "data/BookLevel.h"

#include <algorithm>
#include <charconv>

#include "core/PlayerResult.h"
#include "core/SettingsStore.h"
#include "data/ProgressHooks.h"
#include "data/ProgressRange.h"
#include "engine/Log.h"

namespace {

std::string Key(std::string_view bookNo) { return std::string(BookLevel::label) + std::string(bookNo); }

std::string PageKey(std::string_view bookNo, int rank) {
  return "[Book]Page" + std::string(bookNo) + "Rank" + std::to_string(rank);
}

}  // namespace

int BookLevel::Get(std::string_view bookNo) {
  int page = SettingsStore::ReadInt(Key(bookNo), NOT_BORROWED);
  if (page < NOT_BORROWED) {
    engine::Log::Warning("BookLevel: stored page ", page, " of book ", bookNo,
                         " is below ", NOT_BORROWED, "; reading the book as not borrowed");
    return NOT_BORROWED;
  }
  return page;
}

void BookLevel::Set(std::string_view bookNo, int value) {
  // A page below "not borrowed" can only come from save data; storing it would leave a value
  // that every later read has to reject.
  value = std::max(std::min(value, GetPage(bookNo, RankMax)), NOT_BORROWED);
  int pageBefore = Get(bookNo);
  int rankBefore = GetRank(bookNo, pageBefore);
  SettingsStore::WriteInt(Key(bookNo), value);
  const ProgressHooks& hooks = ProgressHooks::Installed();
  if (GetRank(bookNo, value) != rankBefore) ProgressHooks::Raise(hooks.bookRankChanged);
  ProgressHooks::Raise(hooks.bookPageStored, bookNo, pageBefore, value);
}

void BookLevel::Add(std::string_view bookNo) {
  PlayerResult::SetBookPageSum(PlayerResult::BookPageSum() + 1);
  Set(bookNo, Get(bookNo) + 1);
}

bool BookLevel::IsMax(std::string_view bookNo) { return Get(bookNo) >= GetPage(bookNo, RankMax); }

void BookLevel::Init() {
  for (int bookNo = Min(); bookNo <= Max(); ++bookNo) SettingsStore::Remove(Key(GetTitle(bookNo)));
}

std::string BookLevel::GetPageString(std::string_view bookNo, int rank) {
  const auto& masterValue = ProgressHooks::Installed().masterValue;
  std::optional<std::string> value = masterValue ? masterValue(PageKey(bookNo, rank)) : std::nullopt;
  return value.value_or("");
}

int BookLevel::GetPage(std::string_view bookNo, int rank) {
  if (rank <= 1) return 0;
  std::string text = GetPageString(bookNo, rank);
  int page = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), page);
  if (error != std::errc() || end != text.data() + text.size()) {
    // Every book has its thresholds in the master data; without one the rank cannot be
    // reached, and reading it as page 0 keeps the book usable.
    engine::Log::Error("BookLevel: ", PageKey(bookNo, rank), " is \"", text,
                       "\", not a page number; using 0");
    return 0;
  }
  return page;
}

int BookLevel::GetPage(int bookNo, int rank) { return GetPage(std::to_string(bookNo), rank); }

int BookLevel::GetRank(std::string_view bookNo) { return GetRank(bookNo, Get(bookNo)); }

int BookLevel::GetRank(std::string_view bookNo, int page) {
  for (int rank = RankMax; rank >= 1; --rank)
    if (page >= GetPage(bookNo, rank)) return rank;
  return 0;
}

int BookLevel::GetCurrentInRank(std::string_view bookNo) { return GetCurrentInRank(bookNo, Get(bookNo)); }

int BookLevel::GetCurrentInRank(std::string_view bookNo, int page) {
  return page - GetPage(bookNo, GetRank(bookNo, page));
}

int BookLevel::GetMaxPageInRank(std::string_view bookNo) { return GetMaxPageInRank(bookNo, Get(bookNo)); }

int BookLevel::GetMaxPageInRank(std::string_view bookNo, int page) {
  int rank = GetRank(bookNo, page);
  if (rank >= RankMax) return 0;
  return GetPage(bookNo, rank + 1) - GetPage(bookNo, rank);
}

std::string BookLevel::GetTitle(int bookNo) { return std::to_string(bookNo); }

std::string BookLevel::GetLabel(int bookNo) {
  const auto& bookTitle = ProgressHooks::Installed().bookTitle;
  return GetTitle(bookNo) + "." + (bookTitle ? bookTitle(bookNo) : std::string());
}

std::vector<std::string> BookLevel::TitleList() {
  std::vector<std::string> titles;
  for (int bookNo = Min(); bookNo <= Max(); ++bookNo) titles.push_back(GetTitle(bookNo));
  return titles;
}

TOVENIK_REGISTER_STATUS_CLASS([] {
  Tovenik::StatusClass c{"BookLevel", std::string(BookLevel::TITLE)};
  c.range = ProgressRange::OfInt<BookLevel>();
  return c;
}());
