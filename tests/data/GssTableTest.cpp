#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data/GssTable.h"

namespace Tovenik {
namespace {

using ::testing::ElementsAre;
using Row = GssTable::Row;

GssTable Table(std::vector<std::string> titles, std::vector<std::string> data) {
  GssTable table;
  table.name = "T";
  table.title_list = std::move(titles);
  table.data = std::move(data);
  return table;
}

TEST(GssTableTest, EmptyTitleMeansTheFirstColumn) {
  GssTable table = Table({"名前", "値"}, {"読書時間\t8", "日替わり動画ボーナス\t3"});
  EXPECT_EQ(table.GetColumnIndex(""), 0);
  EXPECT_EQ(table.GetData("日替わり動画ボーナス", "値"), "3");
  EXPECT_EQ(table.GetRowIndex("読書時間"), 0);
  EXPECT_THAT(*table.GetRow("日替わり動画ボーナス"), ElementsAre("日替わり動画ボーナス", "3"));
}

TEST(GssTableTest, MissingColumnsAndKeysGiveNone) {
  GssTable table = Table({"ID", "値"}, {"a\t1", "b\t2"});
  EXPECT_EQ(table.GetColumnIndex("無い"), -1);
  EXPECT_EQ(table.GetRowIndex("a", "無い"), -1);
  EXPECT_EQ(table.GetRowIndex("z"), -1);
  EXPECT_EQ(table.GetRow("z"), std::nullopt);
  EXPECT_EQ(table.GetData("a", "無い"), std::nullopt);
  EXPECT_EQ(table.GetData("z", "値"), std::nullopt);
  EXPECT_EQ(table.GetColumn("無い"), std::nullopt);
  EXPECT_EQ(table.GetColumns("無い"), std::nullopt);
  EXPECT_TRUE(table.GetRange("a", "無い").empty());
  EXPECT_TRUE(table.GetRange("a", "無い", "ID").empty());
  EXPECT_EQ(table.GetRangeFull("z", "ID"), std::nullopt);
  EXPECT_EQ(table.GetRangeFull("a", "無い", "ID"), std::nullopt);
}

TEST(GssTableTest, ShortRowReadsItsMissingCellsAsEmpty) {
  GssTable table = Table({"ID", "名前", "値"}, {"a", "b\tB\t2"});
  EXPECT_EQ(table.GetData("a", "値"), "");
  EXPECT_THAT(*table.GetColumn("値"), ElementsAre("", "2"));
  EXPECT_THAT(*table.GetColumns("値"), ElementsAre(Row{""}, Row{"2"}));
  EXPECT_EQ(table.GetRowIndex("2", "値"), 1);
  EXPECT_THAT(*table.GetRangeFull("a", "値", "ID"), ElementsAre(""));
  EXPECT_EQ(table.FirstShortRow(), 0);
}

TEST(GssTableTest, ColumnsSpanFromTheFirstToTheLastMatchingTitle) {
  GssTable table = Table({"ID", "名前/ja", "備考", "名前/en"}, {"1\t心\tx\tmind"});
  EXPECT_THAT(*table.GetColumns("名前"), ElementsAre(Row{"心", "x", "mind"}));
}

TEST(GssTableTest, RangeCollectsEveryMatchingRowInOrder) {
  GssTable table = Table({"章", "台詞"}, {"1章\ta", "2章\tb", "1章\tc"});
  EXPECT_THAT(table.GetRange("1章", "章"), ElementsAre(Row{"1章", "a"}, Row{"1章", "c"}));
  EXPECT_THAT(table.GetRange("1章", "台詞", "章"), ElementsAre("a", "c"));
}

TEST(GssTableTest, RangeFullRunsOverUnkeyedRowsUpToAnEmptyRow) {
  GssTable table = Table({"キー", "値"}, {"K1\t1", "\t2", "\t3", "\t", "K2\t4", "\t5"});
  EXPECT_THAT(*table.GetRangeFull("K1", "キー"),
              ElementsAre(Row{"K1", "1"}, Row{"", "2"}, Row{"", "3"}));
  EXPECT_THAT(*table.GetRangeFull("K1", "値", "キー"), ElementsAre("1", "2", "3"));
  EXPECT_THAT(*table.GetRangeFull("K2", "値", "キー"), ElementsAre("4", "5"));
}

TEST(GssTableTest, SplitKeepsEveryCellIncludingEmptyOnes) {
  EXPECT_THAT(GssTable::SplitRow("a\t\tb\t"), ElementsAre("a", "", "b", ""));
  EXPECT_THAT(GssTable::SplitRow(""), ElementsAre(""));
  EXPECT_EQ(GssTable::JoinRow({"a", "", "b"}), "a\t\tb");
}

}  // namespace
}  // namespace Tovenik
