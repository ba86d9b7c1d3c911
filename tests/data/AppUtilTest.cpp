#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data/AppUtil.h"
#include "engine/Log.h"

namespace {

using ::testing::ElementsAre;

TEST(AppUtilTest, BitFlags) {
  struct Case {
    int base;
    int flag;
    bool on;
    int expected;
  };
  const Case cases[] = {
      {0, 0, true, 1},
      {1, 0, true, 1},
      {0b1010, 1, false, 0b1000},
      {0, 3, true, 8},
      {0, 31, true, std::numeric_limits<int>::min()},
      {-1, 31, false, std::numeric_limits<int>::max()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.base) + " flag " + std::to_string(c.flag));
    EXPECT_EQ(AppUtil::SetBitFlag(c.base, c.flag, c.on), c.expected);
    EXPECT_EQ(AppUtil::BitFlagIsSet(c.expected, c.flag), c.on);
  }
  EXPECT_TRUE(AppUtil::BitFlagIsSet(4, 34));
  EXPECT_FALSE(AppUtil::BitFlagIsSet(4, 33));
}

TEST(AppUtilTest, FlagPastTheLastDigitIsReportedAndWraps) {
  engine::LogCapture log;
  EXPECT_EQ(AppUtil::SetBitFlag(0, 33, true), 2);
  EXPECT_TRUE(log.Contains("SetBitFlag() 桁あふれエラー flagNum(33)>=maxDigit(32)"
                           "1111111111111111111111111111111"));
  log.Clear();
  AppUtil::SetBitFlag(0, 31, true);
  EXPECT_EQ(log.Text(), "");
}

TEST(AppUtilTest, NumberListsAndDigits) {
  EXPECT_THAT(AppUtil::ToNumberList("1A3f"), ElementsAre(1, 10, 3, 15));
  engine::LogCapture log;
  EXPECT_THAT(AppUtil::ToNumberList("2-C"), ElementsAre(2, 12));
  EXPECT_TRUE(log.Contains("'-' of \"2-C\" is no digit"));
  EXPECT_EQ(AppUtil::HexDigitOf(11), 'B');
  EXPECT_EQ(AppUtil::HexDigitValue('g'), std::nullopt);
  EXPECT_EQ(AppUtil::ToFullWidthDigits("3章-12"), "３章-１２");
  EXPECT_EQ(AppUtil::ToFullWidthDigits("０と9"), "０と９");
}

}  // namespace
