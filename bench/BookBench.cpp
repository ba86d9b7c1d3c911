#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "ReadingRoomGame.h"
#include "ShippedTableSets.h"
#include "core/TovenikSettings.h"
#include "data/Data.h"
#include "dialogs/VerticalText.h"
#include "engine/GameObject.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/FontSet.h"
#include "engine/text/TextLayoutCache.h"
#include "engine/text/TextLayouter.h"
#include "engine/text/TtfSession.h"
#include "engine/ui/ScrollRect.h"
#include "localization/LocalizationSetup.h"
#include "localization/TextLocalization.h"
#include "reading_room/Book.h"
#include "reading_room/BookPageDialog.h"

namespace {

// The longest Japanese quotation of the shipped books, as the page dialog sets it: in columns
// of BookPageDialog::QUOTE_COLUMN_LENGTH, in the page's serif at its size and column spacing.
class VerticalPage {
 public:
  explicit VerticalPage(benchmark::State& state) : tables_(state) {
    if (!tables_.loaded()) return;
    LocalizationSetup::Install();
    TovenikSettings::Set言語("日本語");
    App::Data::Init();
    for (int book = 1; book <= 15; ++book)
      for (int rank = 1; rank <= BookPageDialog::PAGE_RANK_MAX; ++rank) {
        std::string quote =
            TextLocalization::Get("[Book]QuoteL" + std::to_string(book) + "Rank" + std::to_string(rank), false);
        if (quote.size() > text.size()) text = std::move(quote);
      }
    if (text.empty()) state.SkipWithError("the shipped books have no quotations");
    settings.font = "NotoSerifJP";
    settings.size = 34;
    settings.width = 630;
    settings.height = 1190;
    settings.letterSpacing = 45;
    settings.wrap = false;
    settings.locale = "ja";
  }
  ~VerticalPage() { LocalizationSetup::Uninstall(); }
  bool ready() const { return !text.empty(); }

  std::string text;
  engine::TextSettings settings;
  engine::TtfSession session;
  engine::FontLibrary fonts{engine::FontSet::Load(EGO_ASSET_DIR "/fonts/FontSet.json", EGO_ASSET_DIR)};
  engine::TextLayouter layouter{fonts};

 private:
  ShippedTableSets tables_;
};

// A page shown for the first time: the quotation turned into rows and laid out. Font metrics are
// warm, as they are once any text has been shown.
void BM_VerticalPageCold(benchmark::State& state) {
  VerticalPage page(state);
  if (!page.ready()) return;
  page.layouter.Layout(VerticalText::Convert(page.text, BookPageDialog::QUOTE_COLUMN_LENGTH), page.settings);
  for (auto _ : state) {
    std::string rows = VerticalText::Convert(page.text, BookPageDialog::QUOTE_COLUMN_LENGTH);
    benchmark::DoNotOptimize(page.layouter.Layout(rows, page.settings));
  }
  state.counters["characters"] = static_cast<double>(page.text.size() / 3);
}
BENCHMARK(BM_VerticalPageCold)->Unit(benchmark::kMicrosecond);

// The same page shown again: the rows are made again and their layout comes from the cache.
void BM_VerticalPageCached(benchmark::State& state) {
  VerticalPage page(state);
  if (!page.ready()) return;
  engine::TextLayoutCache cache(page.layouter);
  cache.Get(VerticalText::Convert(page.text, BookPageDialog::QUOTE_COLUMN_LENGTH), page.settings);
  for (auto _ : state) {
    std::string rows = VerticalText::Convert(page.text, BookPageDialog::QUOTE_COLUMN_LENGTH);
    benchmark::DoNotOptimize(cache.Get(rows, page.settings));
  }
}
BENCHMARK(BM_VerticalPageCached)->Unit(benchmark::kMicrosecond);

// The book list's share of a frame while the player flings it: the scroll view moving its
// content, and the fifteen rows checking what the balance pays.
void BM_BookListScrollLogic(benchmark::State& state) {
  bench::ReadingRoomGame game(bench::ReadingRoomGame::Screen::NONE);
  if (!game.Ready(state)) return;
  engine::GameObject* list = engine::GameObject::FindByName(App::Data::BOOK_LIST_VIEW);
  auto* scroll = list != nullptr ? list->GetComponent<engine::ScrollRect>() : nullptr;
  if (scroll == nullptr) {
    state.SkipWithError("the reading room has no scrolling book list");
    return;
  }
  const std::vector<Book*> rows = list->GetComponentsInChildren<Book>();
  for (auto _ : state) {
    state.PauseTiming();
    scroll->SetVerticalNormalizedPosition(0.5f);
    scroll->SetVelocity({0, 1500});
    state.ResumeTiming();
    scroll->LateUpdate();
    for (Book* row : rows) row->FixedUpdate();
  }
  state.counters["rows"] = static_cast<double>(rows.size());
}
BENCHMARK(BM_BookListScrollLogic)->Unit(benchmark::kMicrosecond);

// A whole frame of the reading room without drawing while the list is flung, for comparison
// with the frame of play (BM_ReadingRoomLogicFrame).
void BM_BookListScrollFrame(benchmark::State& state) {
  bench::ReadingRoomGame game(bench::ReadingRoomGame::Screen::NONE);
  if (!game.Ready(state)) return;
  auto* scroll = engine::GameObject::FindByName(App::Data::BOOK_LIST_VIEW)->GetComponent<engine::ScrollRect>();
  for (auto _ : state) {
    state.PauseTiming();
    scroll->SetVerticalNormalizedPosition(0.5f);
    scroll->SetVelocity({0, 1500});
    state.ResumeTiming();
    game.engine.Step(bench::FRAME);
  }
}
BENCHMARK(BM_BookListScrollFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
