#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/SettingsStore.h"
#include "data/Data.h"
#include "data/GssDataHelper.h"
#include "data/GssObject.h"
#include "engine/Assets.h"

#include "SavedMasterDataState.h"

namespace data_test {

// A whole load of the master data from texts the test gives: the scenario asset and the book
// EGO asset are written to a folder of the test's own, the table sets are built in memory.
// The text tables and the story's rules stay out, so only Data itself is seen.
class DataSetup : public ::testing::Test {
 protected:
  using Sheet = std::pair<std::string, std::vector<std::string>>;

  // Three sheets with a few rows each; the MasterData rows below change some of them.
  static constexpr std::string_view SCENARIO =
      "[[SheetName]]\tGameData\n"
      "コメント\tキー\t値1\t値2\t値3\n"
      "本1\tBOOK_PARAMETER1\t10A\t2.5\n"
      "本2\tBOOK_PARAMETER2\t1\t1\t9\n"
      "\t診断1_CTYPE\tA\tB\tC\n"
      "\t診断1_CDATA_0\t1\t-2\t3\n"
      "\t診断1_CDATA_1\t4\tx\t6\n"
      "[[SheetName]]\tScenarioList\n"
      "番号\t種類\t特記\t価格\t効果\t効果値\n"
      "1章-1\t対話1\t\t0\t時間\t1\n"
      "1章-2\t診断1\t\t100\tタップ\t10\n"
      "[[SheetName]]\t目標達成\n"
      "番号\t名前\t種類\t報酬\t目標1\t目標2\n"
      "1\t本を読む\t本\t本の獲得EGO 2倍\t1\t10\n"
      "2\tタップする\tタップ\tタップ獲得EGO 2倍\t5\t50\n";

  // Rows of the sheet "MasterData": name and three values.
  static std::vector<std::string> MasterRows() {
    return {"BOOK_PARAMETER2\t2A\t3\t7", "BOOK_NEW\t4\t\t", "1章-2\t200\t時間\t5", "目標2\t\t8\t80",
            "読書時間\t1\t2\t3"};
  }

  // A book EGO table of the right size: line i is "p" + i, tab, "e" + i.
  static std::string Books(size_t lines = App::Data::BOOK_EGO_LINES) {
    std::string text;
    // Appended piece by piece: g++ 12 warns falsely about "p" + std::to_string(i) at -O2.
    for (size_t i = 0; i < lines; ++i) {
      const std::string n = std::to_string(i);
      text.append("p").append(n).append("\te").append(n).append("\n");
    }
    return text;
  }

  // A table set of sheets whose first title is "名前" and whose value column is "値".
  static std::shared_ptr<Tovenik::GssObject> TableSet(std::string name, const std::vector<Sheet>& sheets) {
    auto set = std::make_shared<Tovenik::GssObject>();
    set->SetName(std::move(name));
    for (const auto& [sheet, rows] : sheets) {
      Tovenik::GssTable table;
      table.name = sheet;
      table.title_list = {"名前", "値", "値2", "値3", "値4"};
      table.data = rows;
      set->AddTable(std::move(table));
    }
    return set;
  }

  // A table set whose "MasterData" sheet has no rows, for scenario texts of the test's own.
  static Tovenik::GssDataHelper::TableSets NoOverrides() { return {TableSet("MasterData", {{"MasterData", {}}})}; }

  void SetUp() override {
    SettingsStore::OpenInMemory();
    App::Data::Story() = {};
    App::Data::TextTables() = {};
    // A folder per test, since the tests run side by side in processes of their own.
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = std::filesystem::path(EGO_TEST_OUTPUT_DIR) / "data" / test->test_suite_name() / test->name();
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "Scenario");
    engine::Assets::SetRoot(root_.string());
  }

  void TearDown() override { SettingsStore::Close(); }

  static constexpr std::string_view SCENARIO_ASSET = "Scenario/scenario-UTF8";
  static constexpr std::string_view BOOK_ASSET = "Scenario/BookEgoList";

  // Writes a text asset under the test's folder, or takes it away.
  void WriteAsset(std::string_view name, std::string_view text) {
    std::ofstream(root_ / (std::string(name) + ".txt"), std::ios::binary) << text;
  }
  void RemoveAsset(std::string_view name) { std::filesystem::remove(root_ / (std::string(name) + ".txt")); }

  // Puts the given texts and table sets in place; with no table sets, one set "MasterData"
  // with the sheet "MasterData" of MasterRows().
  void Prepare(std::string_view scenario = SCENARIO, const std::string& books = Books(),
               Tovenik::GssDataHelper::TableSets sets = {}) {
    WriteAsset(SCENARIO_ASSET, scenario);
    WriteAsset(BOOK_ASSET, books);
    if (sets.empty()) sets = {TableSet("MasterData", {{"MasterData", MasterRows()}})};
    Tovenik::GssDataHelper::SetTableSets(std::move(sets));
  }

  // Loads everything from the given texts and table sets.
  void Load(std::string_view scenario = SCENARIO, const std::string& books = Books(),
            Tovenik::GssDataHelper::TableSets sets = {}) {
    Prepare(scenario, books, std::move(sets));
    App::Data::Init();
  }

  // The load errors as the title scene shows them.
  static std::vector<std::string> ErrorTexts() {
    std::vector<std::string> texts;
    for (const App::DataLoadError& error : App::Data::LoadErrors()) texts.push_back(error.Text());
    return texts;
  }

 private:
  std::filesystem::path root_;
  SavedMasterDataState saved_;
};

}  // namespace data_test
