#include <gtest/gtest.h>

#include "ProgressSetup.h"
#include "data/ReadFukidasiList.h"
#include "engine/Assets.h"
#include "engine/Log.h"

namespace {

// The fixture balloon list holds the keys K0 to K9, one per line.
class ReadFukidasiListTest : public progress_test::ProgressSetup {
 protected:
  void SetUp() override {
    ProgressSetup::SetUp();
    savedRoot_ = engine::Assets::Root();
    engine::Assets::SetRoot(std::string(EGO_TEST_FIXTURE_DIR) + "/progress");
    ReadFukidasiList::Unload();
  }
  void TearDown() override {
    ReadFukidasiList::Unload();
    engine::Assets::SetRoot(savedRoot_);
    ProgressSetup::TearDown();
  }

  static std::string Flags() { return ReadFukidasiList::fukidasiListFlg(); }

 private:
  std::string savedRoot_;
};

TEST_F(ReadFukidasiListTest, AddMarksOnceAndContainsReads) {
  ASSERT_EQ(ReadFukidasiList::FukidasiList().size(), 10u);
  EXPECT_TRUE(ReadFukidasiList::Add("K5"));
  EXPECT_EQ(Flags(), "02");
  EXPECT_FALSE(ReadFukidasiList::Add("K5"));
  EXPECT_TRUE(ReadFukidasiList::Contains("K5"));
  EXPECT_FALSE(ReadFukidasiList::Contains("K4"));
}

TEST_F(ReadFukidasiListTest, FlagsAcrossDigits) {
  ReadFukidasiList::SetFukidasiListFlg("F");
  for (const char* key : {"K0", "K1", "K2", "K3"}) EXPECT_TRUE(ReadFukidasiList::Contains(key)) << key;
  // Asking does not lengthen the text; only a mark stores the longer text.
  EXPECT_FALSE(ReadFukidasiList::Contains("K4"));
  EXPECT_FALSE(ReadFukidasiList::Contains("K9"));
  EXPECT_EQ(Flags(), "F");
  EXPECT_TRUE(ReadFukidasiList::Add("K9"));
  EXPECT_EQ(Flags(), "F02");
  EXPECT_TRUE(ReadFukidasiList::Add("K7"));
  EXPECT_EQ(Flags(), "F82");
  EXPECT_TRUE(ReadFukidasiList::Add("K6"));
  EXPECT_EQ(Flags(), "FC2");
  EXPECT_EQ(ReadFukidasiList::ConvertBitFlg("FC2", 9, true), "NG");
  EXPECT_EQ(ReadFukidasiList::ConvertBitFlg("FC2", 10, true), "OK");
}

TEST_F(ReadFukidasiListTest, KeysOutsideTheListChangeNothing) {
  EXPECT_FALSE(ReadFukidasiList::Contains("Nowhere"));
  EXPECT_FALSE(ReadFukidasiList::Add("Nowhere"));
  EXPECT_FALSE(SettingsStore::Contains(ReadFukidasiList::FLAG_KEY));
}

TEST_F(ReadFukidasiListTest, DamagedDigitsReadAsUnread) {
  ReadFukidasiList::SetFukidasiListFlg("Z3e");
  engine::LogCapture log;
  EXPECT_FALSE(ReadFukidasiList::Contains("K0"));
  EXPECT_TRUE(log.Contains("flag digit 0 of \"Z3e\" is not hexadecimal"));
  // The other digits keep their flags, lower-case ones included.
  EXPECT_TRUE(ReadFukidasiList::Contains("K4"));
  EXPECT_TRUE(ReadFukidasiList::Contains("K9"));
  EXPECT_TRUE(ReadFukidasiList::Add("K1"));
  EXPECT_EQ(Flags(), "23e");
}

TEST_F(ReadFukidasiListTest, OlderReadListIsMovedIntoFlags) {
  SettingsStore::WriteText(ReadFukidasiList::OLD_LIST_KEY,
                           R"({"string_array": ["K1", "K6", "Gone", 7]})");
  engine::LogCapture log;
  EXPECT_TRUE(ReadFukidasiList::Contains("K6"));
  EXPECT_EQ(Flags(), "24");
  EXPECT_FALSE(SettingsStore::Contains(ReadFukidasiList::OLD_LIST_KEY));
  EXPECT_TRUE(log.Contains("non-text entry 7"));
}

TEST_F(ReadFukidasiListTest, UnreadableOlderListIsLoggedAndDropped) {
  ReadFukidasiList::SetFukidasiListFlg("1");
  SettingsStore::WriteText(ReadFukidasiList::OLD_LIST_KEY, "{\"string_array\": [\"K1\"");
  engine::LogCapture log;
  EXPECT_TRUE(ReadFukidasiList::Contains("K0"));
  EXPECT_EQ(Flags(), "1");
  EXPECT_FALSE(SettingsStore::Contains(ReadFukidasiList::OLD_LIST_KEY));
  EXPECT_TRUE(log.Contains("unreadable and was dropped: {\"string_array\": [\"K1\""));
}

TEST_F(ReadFukidasiListTest, MissingBalloonListMarksNothing) {
  engine::Assets::SetRoot(std::string(EGO_TEST_FIXTURE_DIR) + "/nowhere");
  ReadFukidasiList::Unload();
  engine::LogCapture log;
  EXPECT_FALSE(ReadFukidasiList::Add("K0"));
  EXPECT_TRUE(log.Contains("no balloon can be marked as read"));
}

TEST_F(ReadFukidasiListTest, OlderReadListWaitsForABalloonListToMoveInto) {
  const std::string older = R"({"string_array": ["K1"]})";
  SettingsStore::WriteText(ReadFukidasiList::OLD_LIST_KEY, older);
  engine::Assets::SetRoot(std::string(EGO_TEST_FIXTURE_DIR) + "/nowhere");
  ReadFukidasiList::Unload();
  EXPECT_FALSE(ReadFukidasiList::Contains("K1"));
  EXPECT_EQ(SettingsStore::ReadText(ReadFukidasiList::OLD_LIST_KEY), older);

  engine::Assets::SetRoot(std::string(EGO_TEST_FIXTURE_DIR) + "/progress");
  ReadFukidasiList::Unload();
  EXPECT_TRUE(ReadFukidasiList::Contains("K1"));
  EXPECT_FALSE(SettingsStore::Contains(ReadFukidasiList::OLD_LIST_KEY));
}

}  // namespace
