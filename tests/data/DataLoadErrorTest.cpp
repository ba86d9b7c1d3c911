#include "data/DataLoadError.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DataSetup.h"
#include "data/Data.h"
#include "engine/Log.h"

namespace {

using App::Data;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Strings = std::vector<std::string>;

class DataLoadErrorTest : public data_test::DataSetup {
 protected:
  // How often `part` stands in `text`.
  static size_t Occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
  }

  // Loads and checks that every load error went to the log exactly once. Unless the test
  // gives table sets, "MasterData" changes nothing.
  void LoadLoggingOnce(std::string_view scenario, const std::string& books = Books(),
                       Tovenik::GssDataHelper::TableSets sets = NoOverrides()) {
    engine::LogCapture log;
    Load(scenario, books, std::move(sets));
    for (const std::string& error : ErrorTexts()) EXPECT_EQ(Occurrences(log.Text(), error), 1u) << error;
  }
};

constexpr const char* GAME_DATA = "[[SheetName]]\tGameData\nheader\n";
constexpr const char* SCENARIO_LIST = "[[SheetName]]\tScenarioList\nheader\n";
constexpr const char* GOALS = "[[SheetName]]\t目標達成\nheader\n";

// An error of the scenario asset as the title scene shows it; the other tests spell the
// shown form out.
std::string Error(const std::string& sheet, int line, const std::string& message) {
  return App::DataLoadError{"Scenario/scenario-UTF8", sheet, line, message}.Text();
}

TEST_F(DataLoadErrorTest, ScenarioTextsOutsideTheFormatNameAssetSheetAndLine) {
  const struct {
    const char* name;
    std::string scenario;
    Strings errors;
  } cases[] = {
      {"all three sheets, ending in a line feed", std::string(GAME_DATA) + SCENARIO_LIST + GOALS, {}},
      {"an empty asset",
       "",
       {Error("GameData", 0, "the asset has no such sheet"), Error("ScenarioList", 0, "the asset has no such sheet"),
        Error("目標達成", 0, "the asset has no such sheet")}},
      {"only other sheets", "[[SheetName]]\tメモ\nheader\nx\ty\n",
       {Error("GameData", 0, "the asset has no such sheet"), Error("ScenarioList", 0, "the asset has no such sheet"),
        Error("目標達成", 0, "the asset has no such sheet")}},
      {"no goals", std::string(GAME_DATA) + SCENARIO_LIST, {Error("目標達成", 0, "the asset has no such sheet")}},
      {"a GameData row without a key cell", std::string(GAME_DATA) + "lonely\n" + SCENARIO_LIST + GOALS,
       {Error("GameData", 3, "row without a key cell")}},
      {"an empty GameData line", std::string(GAME_DATA) + "\n\tK\t1\n" + SCENARIO_LIST + GOALS,
       {Error("GameData", 3, "empty line")}},
      {"a short scenario row", std::string(GAME_DATA) + SCENARIO_LIST + "1章-1\t対話1\n" + GOALS,
       {Error("ScenarioList", 5, "row of 2 cells, needs 6")}},
      {"a short goal row and an empty line left at the end",
       std::string(GAME_DATA) + SCENARIO_LIST + GOALS + "1\tA\t\t\t1\n\n",
       {Error("目標達成", 7, "row of 5 cells, needs 6"), Error("目標達成", 8, "empty line")}},
      {"a sheet whose header is the next marker", std::string("[[SheetName]]\tGameData\n") + SCENARIO_LIST + GOALS,
       {Error("GameData", 1, "the sheet has no header line")}},
      {"a marker on the last line", std::string(GAME_DATA) + SCENARIO_LIST + "[[SheetName]]\t目標達成",
       {Error("目標達成", 5, "the sheet has no header line")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LoadLoggingOnce(c.scenario);
    EXPECT_THAT(ErrorTexts(), ElementsAreArray(c.errors));
    // Whatever broke, the lists the rules read are whole.
    EXPECT_EQ(Data::COUNSELING_TYPE_LIST.back(), Data::GAME_CLEAR);
  }
}

TEST_F(DataLoadErrorTest, BrokenRowsKeepTheirPlaceAndTheRowsAfterThemLoad) {
  Load(std::string(GAME_DATA) + SCENARIO_LIST + "1章-1\t診断1\n1章-2\t対話1\t\t5\t時間\t1\n" + GOALS +
       "1\tA\n2\tB\t\t\t3\t4\n");
  // A short row is filled up with empty cells, so every reader finds its cells.
  EXPECT_THAT(Data::SCENARIO_DATA_KEY, ElementsAre("1章-1", "1章-2"));
  EXPECT_EQ(Data::SCENARIO_DATA[0], (Strings{"1章-1", "診断1", "", "", "", ""}));
  EXPECT_THAT(Data::COUNSELING_TYPE_LIST, ElementsAre("診断1", "ゲームクリア"));
  // The overrides still find the rows after it.
  EXPECT_EQ(Data::SCENARIO_DATA[1][3], "200");
  ASSERT_EQ(Data::PRIZE_DATA.size(), 2u);
  EXPECT_EQ(Data::PRIZE_DATA[0], (Strings{"1", "A", "", "", "", ""}));
  EXPECT_EQ(Data::PRIZE_DATA[1][4], "8");
}

TEST_F(DataLoadErrorTest, TheDispatchSaysWhetherEverySheetWasThere) {
  EXPECT_FALSE(Data::UpdateGameData({}, "empty"));
  EXPECT_FALSE(Data::UpdateGameData({"[[SheetName]]\tGameData", "header"}, "partial"));
  EXPECT_TRUE(Data::UpdateGameData({"[[SheetName]]\tGameData", "header", "[[SheetName]]\tScenarioList", "header",
                                    "[[SheetName]]\t目標達成", "header"},
                                   "whole"));
}

TEST_F(DataLoadErrorTest, MasterDataRowsOutsideTheFormatNameTheirTableSet) {
  LoadLoggingOnce(SCENARIO, Books(),
                  {TableSet("Balance", {{"MasterData",
                                         {"1章-9\t1\t2\t3", "目標3\t\t1\t1", "目標0\t\t1\t1", "目標x\t\t1\t1", "BOOK_SHORT\t1",
                                          "目標1\t\t7\t70"}}})});
  EXPECT_THAT(ErrorTexts(), ElementsAre("Balance, sheet \"MasterData\", line 1: scenario \"1章-9\" is not in ScenarioList",
                                        "Balance, sheet \"MasterData\", line 2: goal \"目標3\" is not one of the 2 goals",
                                        "Balance, sheet \"MasterData\", line 3: goal \"目標0\" is not one of the 2 goals",
                                        "Balance, sheet \"MasterData\", line 4: goal \"目標x\" is not one of the 2 goals",
                                        "Balance, sheet \"MasterData\", line 5: row \"BOOK_SHORT\" has fewer than 4 cells"));
  // The rows after the broken ones still apply.
  EXPECT_EQ(Data::PRIZE_DATA[0][5], "70");
  EXPECT_FALSE(Data::DIC.contains("BOOK_SHORT"));
}

TEST_F(DataLoadErrorTest, MissingAssetsAndSheetsAreNamed) {
  Prepare(SCENARIO, Books(), {TableSet("Texts", {{"その他", {"a\t1"}}})});
  RemoveAsset(SCENARIO_ASSET);
  RemoveAsset(BOOK_ASSET);
  engine::LogCapture log;
  Data::Init();
  const Strings errors = ErrorTexts();
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_THAT(errors[0], HasSubstr("Scenario/scenario-UTF8: missing asset"));
  EXPECT_EQ(errors[1], "table sets, sheet \"MasterData\": no table set has this sheet");
  EXPECT_THAT(errors[2], HasSubstr("Scenario/BookEgoList: missing asset"));
  EXPECT_THAT(Data::SCENARIO_DATA, IsEmpty());
  EXPECT_THAT(Data::BOOKEGO_DATA, IsEmpty());
  EXPECT_THAT(Data::COUNSELING_TYPE_LIST, ElementsAre("ゲームクリア"));
}

TEST_F(DataLoadErrorTest, TheBookTableNeedsTwoLinesForEveryBook) {
  const struct {
    const char* name;
    std::string books;
    Strings errors;
  } cases[] = {
      {"two lines per book without a final line feed", Books().substr(0, Books().size() - 1), {}},
      {"a book short", Books(Data::BOOK_EGO_LINES - 2),
       {"Scenario/BookEgoList: 28 lines, needs 30 (two per book)"}},
      {"an empty line between the books", Books(16) + "\n" + Books(14),
       {"Scenario/BookEgoList, line 17: empty line", "Scenario/BookEgoList: 31 lines, needs 30 (two per book)"}},
      {"an empty asset", "", {"Scenario/BookEgoList: 0 lines, needs 30 (two per book)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LoadLoggingOnce(SCENARIO, c.books);
    EXPECT_THAT(ErrorTexts(), ElementsAreArray(c.errors));
  }
}

}  // namespace
