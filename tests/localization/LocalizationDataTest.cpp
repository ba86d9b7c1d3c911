#include <gtest/gtest.h>

#include "LanguageSetup.h"
#include "engine/Log.h"
#include "localization/LocalizationData.h"

namespace {

class LocalizationDataTest : public loc_test::LanguageSetup {
 protected:
  void SetUp() override {
    LanguageSetup::SetUp();
    std::string error;
    auto data = LocalizationData::FromJson(nlohmann::json::parse(R"({
      "_keyList": {"S/B2": 0, "S/B3": 1, "S/B9": 5},
      "_langTable": {"en": {"data": ["Hello", "Bye"]}, "ja": {"data": ["こんにちは", "さようなら"]}}
    })"), error);
    ASSERT_TRUE(data) << error;
    LocalizationData::SetInstance(std::make_shared<const LocalizationData>(std::move(*data)));
  }
  void TearDown() override {
    LocalizationData::SetInstance(nullptr);
    LanguageSetup::TearDown();
  }
};

TEST_F(LocalizationDataTest, ResolvesReferencesPerLanguage) {
  struct Case {
    const char* org;
    std::optional<std::string_view> code;
    const char* expected;
  };
  stored = "英語";
  const Case cases[] = {
      {"plain text", "en", "plain text"},
      {"[refs]S/B2", "ja", "こんにちは"},
      {"[refs]S/B3", std::nullopt, "Bye"},
      // Every prefix is removed, not only the first.
      {"[refs]S/[refs]B2", "en", "Hello"},
      {"[refs]S/B7", "en", ""},
      {"[refs]S/B2", "ko", ""},
      // A text shorter than the language's list is missing rather than out of bounds.
      {"[refs]S/B9", "en", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.org);
    EXPECT_EQ(LocalizationData::Get(c.org, c.code), c.expected);
  }
}

TEST_F(LocalizationDataTest, MissingReferencesAreLoggedOnlyWhenAsked) {
  engine::LogCapture log;
  EXPECT_EQ(LocalizationData::Get("[refs]S/B7", "en", false), "");
  EXPECT_EQ(log.Text(), "");
  EXPECT_EQ(LocalizationData::Get("[refs]S/B7", "en", true), "");
  EXPECT_TRUE(log.Contains("LocalizationData: The item key:S/B7 code:en was not present in the dictionary."));
}

TEST(LocalizationDataLoadTest, WithoutAnInstanceTextsPassUnchanged) {
  EXPECT_FALSE(LocalizationData::IsKey("plain"));
  EXPECT_TRUE(LocalizationData::IsKey("[refs]S/B2"));
  EXPECT_EQ(LocalizationData::Get("[refs]S/B2", "en"), "[refs]S/B2");
}

TEST(LocalizationDataLoadTest, MalformedDataIsRefused) {
  for (const char* text : {R"([1, 2])", R"({"_keyList": {"S/B2": "zero"}})", R"({"_keyList": {"S/B2": 1e300}})",
                           R"({"_keyList": {"S/B2": 1.5}})", R"({"_keyList": {"S/B2": 5000000000}})",
                           R"({"_langTable": {"en": {"rows": []}}})",
                           // Lists where maps belong would otherwise read as maps keyed "0", "1".
                           R"({"_keyList": [0]})", R"({"_langTable": [{"data": ["Hello"]}]})"}) {
    std::string error;
    EXPECT_FALSE(LocalizationData::FromJson(nlohmann::json::parse(text), error)) << text;
    EXPECT_FALSE(error.empty());
  }
  EXPECT_NE(LocalizationData::LoadInstance("no/such/asset.json"), "");
  EXPECT_EQ(LocalizationData::Instance(), nullptr);
}

}  // namespace
