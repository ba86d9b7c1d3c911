#include "data/Data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using App::Data;

TEST(DataTest, TheSheetNameMayStandInTheMarkerCellOrTheNextOne) {
  const char* markers[] = {"[[SheetName]]\tGameData", "[[SheetName]] GameData ", "[[SheetName]]GameData\t\t"};
  for (const char* marker : markers) {
    SCOPED_TRACE(marker);
    Data::DIC.clear();
    Data::UpdateGameData({marker, "header\tkey\tvalues", "comment\tK\t1\t2\t\t", "\t\tlost"}, true);
    ASSERT_TRUE(Data::DIC.contains("K"));
    EXPECT_EQ(Data::DIC.at("K"), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(Data::DIC.size(), 1u);
  }
  Data::DIC.clear();
}

}  // namespace
