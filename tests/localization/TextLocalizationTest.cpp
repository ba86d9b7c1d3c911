#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "LanguageSetup.h"
#include "TableFixtures.h"
#include "engine/Log.h"
#include "localization/ImageLocalization.h"
#include "localization/LocalizationData.h"
#include "localization/LocalizedAssets.h"
#include "localization/TextLocalization.h"
#include "support/TempAssetFolder.h"

namespace {

using ::testing::ElementsAre;
using loc_test::AtlasName;
using loc_test::FixtureText;

engine::FontSet Fonts(const std::vector<std::string>& names) {
  engine::FontSet set;
  for (const std::string& name : names) set.Add({name, "/usr/share/fonts/" + name + ".ttf", 0, {}});
  return set;
}

class TextLocalizationTest : public loc_test::LanguageSetup {
 protected:
  void SetUp() override {
    LanguageSetup::SetUp();
    loc_test::InstallFixtureTableSets();
    std::string error;
    auto data = LocalizationData::FromJson(nlohmann::json::parse(FixtureText("localization_data.json")), error);
    ASSERT_TRUE(data) << error;
    LocalizationData::SetInstance(std::make_shared<const LocalizationData>(std::move(*data)));
    LocalizedAssets::Install({Fonts({"NotoSansJP", "IPAGothic", "IPAMincho", "DejaVuSans", "NanumGothic"}),
                              {"日本語差分", "英語差分", "韓国語差分"}});
    for (const char* atlas : {"日本語差分", "英語差分", "韓国語差分"})
      assets_.Write(std::string("atlases/") + atlas + "/TitleLogo.png", "");
  }
  void TearDown() override {
    Tovenik::GssDataHelper::SetTableSets({});
    LocalizationData::SetInstance(nullptr);
    LocalizedAssets::Install({});
    TextLocalization::Clear();
    ImageLocalization::LOCALIZED_IMAGE.reset();
    LanguageSetup::TearDown();
  }

  void Load(const char* language) {
    stored = language;
    TextLocalization::ReadTables();
  }

 private:
  testsupport::TempAssetFolder assets_;
};

TEST_F(TextLocalizationTest, JapaneseTablesFromTheTableSets) {
  engine::LogCapture log;
  Load("日本語");
  // The "1.UI" sheet gets the family in front; other sheets carry it in their keys.
  EXPECT_EQ(TextLocalization::Get("[UI]TitleText"), "はじめる");
  EXPECT_EQ(TextLocalization::Get("[Book]Title3"), "心の\n図書館");
  EXPECT_TRUE(log.Contains("SetLocalizeData key=[UI]TitleText"));
  EXPECT_FALSE(TextLocalization::Contains("TitleText"));
  EXPECT_FALSE(TextLocalization::Contains("[UI]Key"));
  EXPECT_EQ(TextLocalization::FONT_TABLE.at("[UI]TitleText"), "Title");
  // The font the cell begins with comes first, the others in font-set order.
  EXPECT_THAT(TextLocalization::RANDOM_FONT, ElementsAre("IPAMincho", "NotoSansJP", "DejaVuSans"));
  EXPECT_EQ(AtlasName(), "日本語差分");
  EXPECT_THAT(ImageLocalization::LOCALIZED_IMAGE->SpriteNames(), ElementsAre("TitleLogo"));
}

TEST_F(TextLocalizationTest, ChangingLanguageRefillsEveryTable) {
  Load("日本語");
  Load("英語");
  EXPECT_EQ(TextLocalization::Get("[UI]TitleText"), "Start");
  EXPECT_EQ(TextLocalization::STRINGS_TABLE.size(), 2u);
  EXPECT_THAT(TextLocalization::RANDOM_FONT, ElementsAre("DejaVuSans"));
  EXPECT_EQ(AtlasName(), "英語差分");

  // A language without an atlas keeps the atlas the pictures already use.
  LocalizedAssets::Install({{}, {"日本語差分"}});
  Load("韓国語");
  EXPECT_EQ(AtlasName(), "英語差分");
}

TEST_F(TextLocalizationTest, ReferencesResolveThroughTheLocalizationData) {
  engine::LogCapture log;
  Load("韓国語");
  EXPECT_EQ(TextLocalization::Get("[UI]TitleText"), "시작!");
  EXPECT_EQ(TextLocalization::GetBookTitle(3, true), "마음의\n도서관");
  // A reference the data does not know reads as empty text, with the reason logged.
  EXPECT_TRUE(TextLocalization::Contains("[UI]Missing"));
  EXPECT_EQ(TextLocalization::Get("[UI]Missing"), "");
  EXPECT_TRUE(log.Contains(
      "LocalizationData: The item key:1.UI/B3 code:ko was not present in the dictionary."));
}

TEST_F(TextLocalizationTest, MissingKeysGiveEmptyTextAndALogLine) {
  Load("日本語");
  engine::LogCapture log;
  EXPECT_EQ(TextLocalization::Get("[UI]Nowhere"), "");
  EXPECT_TRUE(log.Contains("LanguageManager string id=[UI]Nowhere"));
  log.Clear();
  EXPECT_EQ(TextLocalization::Get("[UI]Nowhere", false), "");
  EXPECT_EQ(TextLocalization::Get("", false), "");
  EXPECT_EQ(log.Text(), "");
}

TEST_F(TextLocalizationTest, MissingTableSetsLeaveTablesEmpty) {
  Tovenik::GssDataHelper::SetTableSets({});
  engine::LogCapture log;
  Load("日本語");
  EXPECT_TRUE(TextLocalization::STRINGS_TABLE.empty());
  EXPECT_TRUE(TextLocalization::FONT_TABLE.empty());
  EXPECT_TRUE(TextLocalization::RANDOM_FONT.empty());
  EXPECT_TRUE(log.Contains("no table set translation_ja"));
  EXPECT_TRUE(log.Contains("no sheet 1.UI in font_table"));
}

TEST_F(TextLocalizationTest, OneLineBookTitles) {
  struct Case {
    const char* language;
    const char* oneLine;
  };
  const Case cases[] = {
      {"日本語", "心の図書館"},
      {"英語", "Library of the Mind"},
      {"韓国語", "마음의도서관"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    Load(c.language);
    EXPECT_EQ(TextLocalization::GetBookTitle("3", false), c.oneLine);
    EXPECT_NE(TextLocalization::GetBookTitle(3, true), c.oneLine);
  }
}

TEST(TextLocalizationRowsTest, OnlyKeyedPairsAreStored) {
  TextLocalization::SetLocalizeData(
      {{"OnlyKey"}, {"", "no key"}, {"Key", "header"}, {"TitleText", "題", "extra"}}, true, "ja");
  TextLocalization::SetLocalizeData({{"[Book]Title3", "本"}}, false, "ja");
  EXPECT_EQ(TextLocalization::STRINGS_TABLE,
            (TextLocalization::Table{{"[UI]TitleText", "題"}, {"[Book]Title3", "本"}}));
  TextLocalization::Clear();
}

TEST(TextLocalizationFontsTest, FontsAreRegisteredOnceAndOutliveLanguageChanges) {
  TextLocalization::RegisterFonts(Fonts({"NotoSansJP", "IPAMincho"}));
  TextLocalization::RegisterFonts(Fonts({"Other"}));
  TextLocalization::Clear();
  EXPECT_EQ(TextLocalization::FONTDATA_TABLE,
            (TextLocalization::Table{{"Default", "Default"}, {"IPAMincho", "IPAMincho"},
                                     {"NotoSansJP", "NotoSansJP"}}));
  TextLocalization::FONTDATA_TABLE.clear();
}

}  // namespace
