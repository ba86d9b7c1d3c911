#include <benchmark/benchmark.h>

#include <string>

#include "core/PlayerStatus.h"
#include "core/SettingsStore.h"
#include "data/BookLevel.h"
#include "data/CounselingResult.h"
#include "data/Data.h"
#include "data/ProgressHooks.h"
#include "data/ScenarioProgress.h"
#include "data/UserChoice.h"
#include "engine/Assets.h"
#include "engine/Log.h"
#include "localization/TextLocalization.h"

namespace {

// A story the size of the shipped one, late on the SE route, where the balloon list is longest:
// every dialogue and diagnosis answered, every result and every book rank with its lines, Es's
// recollections of the dialogues, all of it looked up in the real text table. The list is
// rebuilt on every change of scenario, answer, result and book rank.
class LateStory {
 public:
  static constexpr int DIALOGUES = 24;
  static constexpr int DIAGNOSES = 10;

  LateStory() : savedTextTables_(App::Data::TextTables()) {
    engine::Log::SetEcho(false);
    SettingsStore::OpenInMemory();
    // The shipped master data is loaded first, so that the economy, which reloads it when it
    // is missing, keeps the story below; its texts stay out, the story brings its own.
    App::Data::TextTables() = {};
    engine::Assets::SetRoot(EGO_ASSET_DIR);
    App::Data::Init();
    App::Data::SCENARIO_DATA.clear();
    App::Data::SCENARIO_DATA_KEY.clear();
    App::Data::COUNSELING_TYPE_LIST.clear();
    App::Data::CHOICE_TYPE_LIST.clear();
    TextLocalization::STRINGS_TABLE.clear();
    for (int i = 1; i <= DIALOGUES + DIAGNOSES; ++i) {
      bool diagnosis = i % 4 == 0 && i / 4 <= DIAGNOSES;
      std::string type = (diagnosis ? "診断" : "対話") + std::to_string(i);
      std::string no = (i <= 14 ? "1章-" : "3章SE-") + std::to_string(i);
      App::Data::SCENARIO_DATA_KEY.push_back(no);
      App::Data::SCENARIO_DATA.push_back({no, type, "", "100", "時間", "1"});
      App::Data::CHOICE_TYPE_LIST.push_back(type);
      if (diagnosis) {
        App::Data::COUNSELING_TYPE_LIST.push_back(type);
        Texts("[Fukidasi]CR" + type + "_A-", 10);
      } else {
        Texts("[Es]" + type + "_吹出", 6);
      }
    }
    App::Data::COUNSELING_TYPE_LIST.emplace_back("ゲームクリア");
    Texts("[Fukidasi]Base", 0);
    for (int book = 1; book <= BookLevel::BOOK_COUNT; ++book) {
      Texts("[Fukidasi]Book" + std::to_string(book) + "Rank", BookLevel::RankMax);
    }

    ProgressHooks& hooks = ProgressHooks::Installed();
    hooks.masterValue = [](std::string_view key) -> std::optional<std::string> {
      size_t rank = key.rfind("Rank");
      if (rank == std::string_view::npos) return std::nullopt;
      return std::to_string(std::stoi(std::string(key.substr(rank + 4))) - 1);
    };
    App::ScenarioProgress::Install();
    for (const std::string& type : App::Data::CHOICE_TYPE_LIST) UserChoice::Set(type, "Law");
    for (const std::string& type : App::Data::COUNSELING_TYPE_LIST) CounselingResult::Set(type, "A");
    for (int book = 1; book <= BookLevel::BOOK_COUNT; ++book) {
      BookLevel::Set(std::to_string(book), BookLevel::RankMax);
    }
    SettingsStore::WriteText(PlayerStatus::SCENARIO_NO_KEY, App::Data::SCENARIO_DATA_KEY.back());
    SettingsStore::WriteText(PlayerStatus::ROUTE_KEY, "SE");
  }
  ~LateStory() {
    App::Data::ClearStoryCaches();
    App::Data::TextTables() = savedTextTables_;
    TextLocalization::STRINGS_TABLE.clear();
    SettingsStore::Close();
  }
  LateStory(const LateStory&) = delete;
  LateStory& operator=(const LateStory&) = delete;

 private:
  App::Data::TextTableHooks savedTextTables_;

  // Adds the texts base + "1" to base + count, or base alone for a count of 0.
  static void Texts(const std::string& base, int count) {
    if (count == 0) TextLocalization::STRINGS_TABLE[base] = "text";
    for (int n = 1; n <= count; ++n) TextLocalization::STRINGS_TABLE[base + std::to_string(n)] = "text";
  }
};

}  // namespace

static void BM_RebuildCommentKeyList(benchmark::State& state) {
  LateStory story;
  for (auto _ : state) {
    App::Data::UpdateCommentList();
    benchmark::DoNotOptimize(App::Data::COMMENT_KEY_LIST().data());
  }
  state.counters["keys"] = static_cast<double>(App::Data::COMMENT_KEY_LIST().size());
}
BENCHMARK(BM_RebuildCommentKeyList);
