#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "GssTestFiles.h"
#include "data/Gss.h"
#include "data/GssDataHelper.h"

namespace Tovenik {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

std::shared_ptr<GssObject> Set(std::string name, std::string tag,
                               std::vector<std::pair<std::string, std::string>> tables) {
  auto set = std::make_shared<GssObject>();
  set->SetName(std::move(name));
  set->TAG = std::move(tag);
  for (auto& [sheet, row] : tables) {
    set->SHEET_LIST += (set->SHEET_LIST.empty() ? "" : ",") + sheet;
    GssTable table;
    table.name = sheet;
    table.title_list = {"名前", "値"};
    table.data = {row};
    set->AddTable(std::move(table));
  }
  return set;
}

// Two table sets in configuration order; both have a sheet "その他".
class GssLookupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GssDataHelper::SetTableSets(
        {Set("MasterData", "", {{"その他", "読書時間\t8"}, {"Sound", "a\tb"}}),
         Set("Extra", "jp", {{"その他", "読書時間\t9"}, {"Only", "x\ty"}})});
  }
  void TearDown() override { GssDataHelper::SetTableSets({}); }
};

TEST_F(GssLookupTest, EarlierSetWinsUnlessAnAssetIsNamed) {
  EXPECT_EQ(Gss::GetData("その他", "読書時間", "値"), "8");
  EXPECT_EQ(Gss::GetData("その他", "読書時間", "値", {}, "Extra"), "9");
  EXPECT_EQ(Gss::GetData("Only", "x", "値"), "y");
  EXPECT_EQ(GssDataHelper::GetTable("Sound", "Extra"), nullptr);
  EXPECT_EQ(GssDataHelper::GetTable("その他", "Nowhere"), nullptr);
  EXPECT_EQ(GssDataHelper::GetTableWithTag("その他", "jp"),
            GssDataHelper::GetTable("その他", "Extra"));
  EXPECT_EQ(GssDataHelper::GetTableWithTag("Sound", "jp"), nullptr);
  EXPECT_THAT(*GssDataHelper::GetSheetList("MasterData"), ElementsAre("その他", "Sound"));
  EXPECT_THAT(*Gss::GetTableList("Extra"), ElementsAre("その他", "Only"));
  EXPECT_EQ(GssDataHelper::GetTableList("Nowhere"), std::nullopt);
}

TEST_F(GssLookupTest, MissingSheetGivesNoneAndZeroForIndices) {
  EXPECT_EQ(Gss::GetSheet("無い"), std::nullopt);
  EXPECT_EQ(Gss::GetData("無い", "k", "値"), std::nullopt);
  EXPECT_EQ(Gss::GetRow("無い", "k"), std::nullopt);
  EXPECT_EQ(Gss::GetTitleList("無い"), std::nullopt);
  EXPECT_EQ(Gss::GetColumn("無い", "値"), std::nullopt);
  EXPECT_EQ(Gss::GetColumns("無い", "値"), std::nullopt);
  EXPECT_EQ(Gss::GetRowRange("無い", "k"), std::nullopt);
  EXPECT_EQ(Gss::GetRowRangeFull("無い", "k"), std::nullopt);
  EXPECT_EQ(Gss::GetColumnRange("無い", "k", "値"), std::nullopt);
  EXPECT_EQ(Gss::GetColumnRangeFull("無い", "k", "値"), std::nullopt);
  EXPECT_EQ(Gss::GetRowIndex("無い", "k"), 0);
  EXPECT_EQ(Gss::GetColumnIndex("無い", "値"), 0);
  // On a sheet that exists, a missing row or column is -1 as usual.
  EXPECT_EQ(Gss::GetRowIndex("その他", "k"), -1);
  EXPECT_EQ(Gss::GetColumnIndex("その他", "無い"), -1);
}

TEST(GssDataHelperTest, LoadingSkipsUnreadableSetsAndNamesThem) {
  std::filesystem::path folder = gss_test::FreshFolder();
  gss_test::WriteText(folder / "Good.json", Set("Good", "", {{"S", "k\tv"}})->ToJson().dump());
  gss_test::WriteText(folder / "Bad.json", R"({"tables": {"keys": ["S"], "values": [7]}})");
  gss_test::WriteText(folder / "Late.json", Set("Late", "", {{"S", "k\tlate"}})->ToJson().dump());

  std::vector<std::string> errors =
      GssDataHelper::LoadTableSets(folder, {"Good", "Bad", "Missing", "../Good", "Late"});
  EXPECT_THAT(errors, ElementsAre(HasSubstr("Bad"), HasSubstr("Missing"), HasSubstr("../Good")));
  ASSERT_EQ(GssDataHelper::GetTableSets().size(), 2u);
  EXPECT_EQ(GssDataHelper::GetTableSets()[1]->Name(), "Late");
  EXPECT_EQ(Gss::GetData("S", "k", "値"), "v");
  GssDataHelper::SetTableSets({});
}

TEST(GssDataHelperTest, BuiltSampleTableSetLoads) {
  GssObjectLoad load =
      GssDataHelper::LoadTableSet(std::filesystem::path(EGO_ASSET_DIR) / "gss", "SampleTables");
  ASSERT_TRUE(load) << load.error;
  const GssTable* table = load.object->GetTable("Sample");
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->GetData("ReadingHours", "値"), "8");
  EXPECT_EQ(table->GetData("ReadingHours", "表示名"), "[refs]Sample/B2");
}

}  // namespace
}  // namespace Tovenik
