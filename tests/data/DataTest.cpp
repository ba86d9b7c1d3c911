/*
 * Checks how the static tables of App::Data are filled from the scenario text, the book table and
 * the table sets, and how they are read back. Most tests hand texts to Load, which puts them in
 * place and runs Data::Init, and then compare DIC, SCENARIO_DATA, PRIZE_DATA and the lists derived
 * from them, along with load errors and log text. The last fixture adds the sheets for sounds and
 * integer parameters and records played sounds through a hook.
 */
#include "data/Data.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "DataSetup.h"
#include "core/Utility.h"
#include "engine/Log.h"

namespace {

using App::Data;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Strings = std::vector<std::string>;

// UpdateGameData is called directly, without a load. It takes the marker, a header that is passed
// over, then rows of comment, key and values; the "lost" row has an empty key, so K stays the
// single entry.
TEST(DataTest, TheSheetNameMayStandInTheMarkerCellOrTheNextOne) {
  const char* markers[] = {"[[SheetName]]\tGameData", "[[SheetName]] GameData ", "[[SheetName]]GameData\t\t"};
  for (const char* marker : markers) {
    SCOPED_TRACE(marker);
    // The table is static, so a K left by the marker before could pass the check for a marker that
    // was not recognised.
    Data::DIC.clear();
    Data::UpdateGameData({marker, "header\tkey\tvalues", "comment\tK\t1\t2\t\t", "\t\tlost"});
    ASSERT_TRUE(Data::DIC.contains("K"));
    EXPECT_EQ(Data::DIC.at("K"), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(Data::DIC.size(), 1u);
  }
  Data::DIC.clear();
}

class DataLoadTest : public data_test::DataSetup {
 protected:
  // A scenario asset whose "GameData" sheet holds `lines`, with the other two sheets empty.
  static std::string GameDataOnly(const Strings& lines) {
    std::string text = "[[SheetName]]\tGameData\nコメント\tキー\t値\n";
    for (const std::string& line : lines) text += line + "\n";
    return text + "[[SheetName]]\tScenarioList\nheader\n[[SheetName]]\t目標達成\nheader\n";
  }
  // A scenario asset whose "ScenarioList" sheet holds `lines`, with the other two sheets empty.
  static std::string ScenarioListOnly(const Strings& lines) {
    std::string text = "[[SheetName]]\tGameData\nheader\n[[SheetName]]\tScenarioList\nheader\n";
    for (const std::string& line : lines) text += line + "\n";
    return text + "[[SheetName]]\t目標達成\nheader\n";
  }
};

TEST_F(DataLoadTest, GameDataLinesGiveTheirKeyAndTheFilledValues) {
  // NoOverrides keeps MasterRows() out; its BOOK_NEW would be added to DIC and break the count of
  // four below.
  Load(GameDataOnly({"comment\tK1\t1\t2\t\t", "\tK2\t5", "c\tK3", "c\t\t1\t2", "c\tK4\t1\t\t2"}), Books(),
       NoOverrides());
  const struct {
    const char* key;
    Strings values;
  } cases[] = {{"K1", {"1", "2"}}, {"K2", {"5"}}, {"K3", {}}, {"K4", {"1", ""}}};
  // Empty cells at the end are dropped, so K1 keeps two of its four cells. K4 has two filled cells
  // out of three, and what it keeps is its first two cells, "1" and the empty one.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    ASSERT_TRUE(Data::DIC.contains(c.key));
    EXPECT_EQ(Data::DIC.at(c.key), c.values);
  }
  // The line with an empty key adds nothing.
  EXPECT_EQ(Data::DIC.size(), 4u);
  // Values written with a gap lose their last one, so the data is reported.
  EXPECT_THAT(ErrorTexts(), ElementsAre("Scenario/scenario-UTF8, sheet \"GameData\", line 7: the values of \"K4\" "
                                        "have an empty cell between them"));
}

TEST_F(DataLoadTest, ADuplicateKeyKeepsTheFirstValuesAndLogsTheSecond) {
  engine::LogCapture log;
  Load(GameDataOnly({"a\tK\t1\t2", "b\tK\t3\t4\t\t"}), Books(), NoOverrides());
  EXPECT_EQ(Data::DIC.at("K"), (Strings{"1", "2"}));
  EXPECT_TRUE(log.Contains("An item with the same key has already been added. Key: K:3,4\n")) << log.Text();
  // The load goes on: a duplicate is logged, not counted as broken data.
  EXPECT_THAT(ErrorTexts(), IsEmpty());
}

// The sheet メモ feeds none of the three tables, so its one-cell line "short" raises no load error.
// The scenario line of six empty cells still takes index 1, which puts 1章-2 at index 2 in both the
// keys and the rows.
TEST_F(DataLoadTest, SheetsAreReadBetweenTheirMarkersAndOtherSheetsAreSkipped) {
  Load("[[SheetName]]\tGameData\nheader\n\tK\t1\n"
       "[[SheetName]]\tメモ\nheader\nx\tLOST\t1\nshort\n"
       "[[SheetName]]\tScenarioList\nheader\n"
       "1章-1\t対話1\t\t0\t時間\t1\n\t\t\t\t\t\n1章-2\t診断1\t\t100\tタップ\t10\n"
       "[[SheetName]]\t目標達成\nheader\n1\tA\t\t\t1\t2\n2\tB\t\t\t3\t4\n",
       Books(), NoOverrides());
  EXPECT_THAT(ErrorTexts(), IsEmpty());
  EXPECT_EQ(Data::DIC.size(), 1u);
  EXPECT_FALSE(Data::DIC.contains("LOST"));
  // Every line of the list is a row, an empty-looking one too.
  EXPECT_THAT(Data::SCENARIO_DATA_KEY, ElementsAre("1章-1", "", "1章-2"));
  ASSERT_EQ(Data::SCENARIO_DATA.size(), 3u);
  EXPECT_EQ(Data::SCENARIO_DATA[2], (Strings{"1章-2", "診断1", "", "100", "タップ", "10"}));
  // Goal n is row n - 1.
  ASSERT_EQ(Data::PRIZE_DATA.size(), 2u);
  EXPECT_EQ(Data::PRIZE_DATA[0][1], "A");
  EXPECT_EQ(Data::PRIZE_DATA[1], (Strings{"2", "B", "", "", "3", "4"}));
}

// MasterRows() is laid over the default texts. A scenario's three values go to cells 3 to 5, so
// 100, タップ, 10 becomes 200, 時間, 5. For goal 2 the second and third values, 8 and 80, replace the 5
// and 50 in cells 4 and 5.
TEST_F(DataLoadTest, MasterDataOverridesBooksScenariosAndGoals) {
  Load();
  EXPECT_THAT(ErrorTexts(), IsEmpty());
  const struct {
    const char* what;
    Strings actual;
    Strings expected;
  } cases[] = {
      {"a book key of GameData gets its first three values replaced", Data::DIC.at("BOOK_PARAMETER2"), {"2A", "3", "7"}},
      {"a book key without a GameData row is added with every cell", Data::DIC.at("BOOK_NEW"), {"4", "", ""}},
      {"a book key not in MasterData stays", Data::DIC.at("BOOK_PARAMETER1"), {"10A", "2.5"}},
      {"a scenario row gets its price and effect", Data::SCENARIO_DATA[1],
       {"1章-2", "診断1", "", "200", "時間", "5"}},
      {"a scenario not in MasterData stays", Data::SCENARIO_DATA[0], {"1章-1", "対話1", "", "0", "時間", "1"}},
      {"a goal row gets its two targets", Data::PRIZE_DATA[1], {"2", "タップする", "タップ", "タップ獲得EGO 2倍", "8", "80"}},
      {"a goal not in MasterData stays", Data::PRIZE_DATA[0], {"1", "本を読む", "本", "本の獲得EGO 2倍", "1", "10"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.actual, c.expected);
  }
  // A row that names neither a book key, a scenario nor a goal changes nothing.
  EXPECT_FALSE(Data::DIC.contains("読書時間"));
}

// A set is picked by the sheets it holds, not by its own name: "Texts" is passed over, "Balance"
// is used, and "Later" is not merged in.
TEST_F(DataLoadTest, TheOverridesComeFromTheFirstTableSetWithTheSheet) {
  Load(SCENARIO, Books(),
       {TableSet("Texts", {{"その他", {"a\t1"}}}), TableSet("Balance", {{"MasterData", {"BOOK_FIRST\t1\t2\t3"}}}),
        TableSet("Later", {{"MasterData", {"BOOK_LATER\t1\t2\t3"}}})});
  EXPECT_TRUE(Data::DIC.contains("BOOK_FIRST"));
  EXPECT_FALSE(Data::DIC.contains("BOOK_LATER"));
}

// The story's caches go first; the text tables are filled once the balance values are final
// and before the diagnosis lists and the book table are read.
TEST_F(DataLoadTest, TheLoadRunsInItsOrder) {
  Prepare();
  Strings steps;
  Data::Story().clearCaches = [&steps] { steps.emplace_back("clear story caches"); };
  Data::TextTables().clear = [&steps] { steps.emplace_back("clear texts"); };
  // This hook looks into the middle of the load. Its checks run only if it is called, which the
  // comparison of the steps after Init makes sure of.
  Data::TextTables().read = [&steps] {
    steps.emplace_back("read texts");
    EXPECT_EQ(Data::DIC.at("BOOK_PARAMETER2").front(), "2A");
    EXPECT_EQ(Data::SCENARIO_DATA[1][3], "200");
    EXPECT_THAT(Data::COUNSELING_TYPE_LIST, IsEmpty());
    EXPECT_THAT(Data::CHOICE_TYPE_LIST, IsEmpty());
    EXPECT_THAT(Data::BOOKEGO_DATA, IsEmpty());
  };
  Data::Init();
  EXPECT_THAT(steps, ElementsAre("clear story caches", "clear texts", "read texts"));
  EXPECT_THAT(Data::COUNSELING_TYPE_LIST, ElementsAre("診断1", "ゲームクリア"));
  EXPECT_EQ(Data::BOOKEGO_DATA.size(), Data::BOOK_EGO_LINES);
}

TEST_F(DataLoadTest, EveryLoadReplacesTheTablesWhole) {
  Load();
  // The second text has no keys, scenarios or goals, so a row found now could only be a leftover.
  // ゲームクリア stays because it closes the list of diagnoses even when there are no scenarios.
  Load(ScenarioListOnly({}), Books(), NoOverrides());
  EXPECT_THAT(Data::SCENARIO_DATA, IsEmpty());
  EXPECT_THAT(Data::PRIZE_DATA, IsEmpty());
  EXPECT_FALSE(Data::DIC.contains("BOOK_PARAMETER1"));
  EXPECT_THAT(Data::COUNSELING_TYPE_LIST, ElementsAre("ゲームクリア"));
}

TEST_F(DataLoadTest, DiagnosisAndChoiceListsFollowTheScenarioList) {
  // The note ルート分岐 keeps 診断2 out of the diagnoses, yet it is still a choice type. 診断3 is listed
  // through its MOOR後 row, as the MOOR row does not count. 会話 and エンドロール are neither dialogue nor
  // diagnosis and appear in neither list.
  const struct {
    const char* name;
    Strings rows;
    Strings counselings;
    Strings choices;
  } cases[] = {
      {"no scenarios", {}, {"ゲームクリア"}, {}},
      {"every rule",
       {
           "1章-1\t対話1\t\t0\t時間\t1",
           "1章-2\t診断1\t\t0\t時間\t1",
           "2章-1\t診断2\tルート分岐\t0\t時間\t1",
           "2章-2\t診断3\tMOOR\t0\t時間\t1",
           "2章-3\t診断3\tMOOR後\t0\t時間\t1",
           "3章-1\t診断1\t\t0\t時間\t1",
           "3章ID-1\t会話\t\t0\t時間\t1",
           "4章ID-1\t対話4\t\t0\t時間\t1",
           "4章ID-2\t診断4\t\t0\t時間\t1",
           "エンドロール\tエンドロール\t退行\t0\t\t",
       },
       // Diagnoses in order with repeats, not at a route branch nor when only MOOR's.
       {"診断1", "診断3", "診断1", "診断4", "ゲームクリア"},
       // Dialogues and diagnoses once each, none of chapter 4.
       {"対話1", "診断1", "診断2", "診断3"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Load(ScenarioListOnly(c.rows), Books(), NoOverrides());
    EXPECT_THAT(ErrorTexts(), IsEmpty());
    EXPECT_EQ(Data::COUNSELING_TYPE_LIST, c.counselings);
    EXPECT_EQ(Data::CHOICE_TYPE_LIST, c.choices);
  }
}

TEST_F(DataLoadTest, TheBookTableHasARowPerLineOfTheBookAsset) {
  Load();
  ASSERT_EQ(Data::BOOKEGO_DATA.size(), Data::BOOK_EGO_LINES);
  EXPECT_EQ(Data::BOOKEGO_DATA.front(), (Strings{"p0", "e0"}));
  // The final line feed ends the last line and adds no row.
  EXPECT_EQ(Data::BOOKEGO_DATA.back(), (Strings{"p29", "e29"}));
}

// Keys are built from the diagnosis name: 診断1_CTYPE gives the types, 診断1_CDATA_ plus an index
// gives one table. Missing types come back as nullopt, a missing table comes back empty and is
// logged.
TEST_F(DataLoadTest, CounselingTablesAndBookParametersAreReadFromTheirKeys) {
  Load();
  EXPECT_EQ(Data::GET_COUNSELING_TYPE("診断1"), (Strings{"A", "B", "C"}));
  EXPECT_EQ(Data::GET_COUNSELING_TYPE("診断9"), std::nullopt);

  // A cell that is no integer becomes 0 and keeps its place, so later columns do not shift. A null
  // `logged` means the call must log nothing.
  const struct {
    int index;
    std::vector<int> table;
    const char* logged;
  } tables[] = {
      {0, {1, -2, 3}, nullptr},
      {1, {4, 0, 6}, "診断1_CDATA_1 holds \"x\", not an integer"},
      {2, {}, "no counseling table 診断1_CDATA_2"},
  };
  for (const auto& c : tables) {
    SCOPED_TRACE(c.index);
    engine::LogCapture log;
    EXPECT_EQ(Data::GET_COUNSELING_TABLE("診断1", c.index), c.table);
    if (c.logged)
      EXPECT_TRUE(log.Contains(c.logged)) << log.Text();
    else
      EXPECT_EQ(log.Text(), "");
  }

  // The result of CreateInstance is dereferenced unchecked, so the texts must be amounts that
  // parse.
  auto amounts = [](const Strings& texts) {
    std::vector<EgoPoint> points;
    for (const std::string& text : texts) points.push_back(*EgoPoint::CreateInstance(text));
    return points;
  };
  EXPECT_EQ(Data::BOOK_PARAMETER(1), amounts({"10A", "2.5"}));
  EXPECT_EQ(Data::BOOK_PARAMETER(2), amounts({"2A", "3", "7"}));
  engine::LogCapture log;
  EXPECT_THAT(Data::BOOK_PARAMETER(3), IsEmpty());
  EXPECT_TRUE(log.Contains("no BOOK_PARAMETER3"));
}

// The hooks of App::Utility are shared state, so this fixture saves them before its change and
// puts them back afterwards.
class DataSheetTest : public DataLoadTest {
 protected:
  void SetUp() override {
    DataLoadTest::SetUp();
    savedUtility_ = App::Utility::InstalledHooks();
    // The lambda holds `this`, so TearDown has to replace it before the fixture is destroyed.
    App::Utility::InstalledHooks().playSoundEffect = [this](std::string_view name) { played.emplace_back(name); };
  }
  void TearDown() override {
    App::Utility::InstalledHooks() = savedUtility_;
    DataLoadTest::TearDown();
  }

  // The columns of "Sound": a note, the sound, and the filters on the event's three words.
  static std::vector<Sheet> Sheets() {
    // Row order matters in "Sound": the Tap row leaves two filters blank and matches any Click, so
    // it stands after the narrower Decide and Cancel rows.
    return {{"MasterData", {}},
            {"Sound",
             {"決定\tDecide\tClick\tDialog\tOkButton", "閉じる\tCancel\tClick\t\tCloseButton", "タップ\tTap\tClick\t\t",
              "他\tNever\tOther\t\t"}},
            {"その他", {"読書時間\t8", "重複\t1", "重複\t2", "倍率\tx3", "別名\t読書時間"}}};
  }

  Strings played;

 private:
  App::Utility::Hooks savedUtility_;
};

TEST_F(DataSheetTest, TheSoundIsThatOfTheFirstRowWhoseFiltersAllMatch) {
  Load(SCENARIO, Books(), {TableSet("MasterData", Sheets())});
  // A blank filter matches any word, even one not given, while a filled filter needs its word.
  // Click, Menu, OkButton fails Decide on Dialog and Cancel on CloseButton, and so ends at Tap.
  const struct {
    Strings words;
    const char* sound;
  } cases[] = {
      {{"Click", "Dialog", "OkButton"}, "Decide"},
      {{"Click", "Menu", "OkButton"}, "Tap"},
      {{"Click", "Any", "CloseButton"}, "Cancel"},
      {{"Click"}, "Tap"},
      {{"Other", "x", "y"}, "Never"},
      {{"Swipe", "Dialog", "OkButton"}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.words.front() + (c.words.size() > 1 ? "," + c.words[1] : std::string()));
    EXPECT_EQ(Data::GetSoundName(c.words), c.sound);
  }

  // A tap plays what the master data names, and nothing when it names no sound.
  App::Utility::PlaySound(Strings{"Click", "Dialog", "OkButton"});
  App::Utility::PlaySound(Strings{"Swipe", "Dialog", "OkButton"});
  EXPECT_THAT(played, ElementsAre("Decide"));

  // The sets are swapped without a new Init, so the sound is looked up in the current sets and not
  // in a copy made by the load. Without a "Sound" sheet the name is empty.
  Tovenik::GssDataHelper::SetTableSets({TableSet("MasterData", {{"MasterData", {}}})});
  EXPECT_EQ(Data::GetSoundName(Strings{"Click", "Dialog", "OkButton"}), "");
}

TEST_F(DataSheetTest, IntParametersAreTheValueOfTheFirstRowOfTheirName) {
  Load(SCENARIO, Books(), {TableSet("MasterData", Sheets())});
  // x3 is no integer and 無い has no row; both give 0, so a caller cannot tell them from a stored 0.
  const struct {
    const char* name;
    int value;
  } cases[] = {{"読書時間", 8}, {"重複", 1}, {"倍率", 0}, {"無い", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(App::Utility::GetIntParameter(c.name), c.value);
  }
}

}  // namespace
