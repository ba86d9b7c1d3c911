#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "LanguageSetup.h"
#include "localization/LocalizationInfo.h"

namespace {

using ::testing::ElementsAre;
using TYPE = LocalizationInfo::TYPE;

// A label that records what it was given, in order.
class RecordingLabel : public LocalizedLabel {
 public:
  std::vector<std::string> calls;

  void SetFont(const std::string& font) override { calls.push_back("font " + font); }
  void SetFontMaterial(const std::string& material) override { calls.push_back("material " + material); }
  void SetMaxFontSize(float size) override { Add("max", size); }
  void SetFontSize(float size) override { Add("size", size); }
  void SetCharacterSpacing(float spacing) override { Add("char", spacing); }
  void SetLineSpacing(float spacing) override { Add("line", spacing); }

 private:
  void Add(const char* what, float value) { calls.push_back(std::string(what) + " " + std::to_string(int(value))); }
};

LocalizationInfo Metrics() {
  std::string error;
  auto info = LocalizationInfo::FromJson(nlohmann::json::parse(R"({"_info": [
      {"code": "en", "font": "LiberationSerif", "fontMaterial": "Outline",
       "values": [{"type": 1, "value": 0.5}, {"type": 0, "value": 30}, {"type": 2, "value": 4},
                  {"type": 5, "value": 2}, {"type": 7, "value": 0.1}]},
      {"code": "ko", "font": "NanumGothic"}
  ]})"), error);
  EXPECT_TRUE(info) << error;
  return info.value_or(LocalizationInfo());
}

TEST(LocalizationInfoValueTest, FirstMatchingEntryDecides) {
  struct Case {
    const char* what;
    std::vector<LocalizationInfo::FloatSet> values;
    float expected;
  };
  const Case cases[] = {
      {"absolute first", {{TYPE::MaxFontSize, 30}, {TYPE::MaxFontSizeScale, 0.5f}}, 30},
      {"scale first", {{TYPE::MaxFontSizeScale, 0.5f}, {TYPE::MaxFontSize, 30}}, 25},
      {"no matching entry", {{TYPE::LineSpacing, 3}}, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LocalizationInfo::Info info{"en", "F", std::nullopt, c.values};
    EXPECT_FLOAT_EQ(LocalizationInfo::GetValue(info, 50, TYPE::MaxFontSize, TYPE::MaxFontSizeScale), c.expected);
  }
  EXPECT_FLOAT_EQ(LocalizationInfo::GetValue({"en", "F", std::nullopt, std::nullopt}, 50,
                                             TYPE::MaxFontSize, TYPE::MaxFontSizeScale), 50);
}

using LocalizationInfoTest = loc_test::LanguageSetup;

TEST_F(LocalizationInfoTest, SetGivesTheLabelTheCurrentLanguagesMetrics) {
  LocalizationInfo info = Metrics();
  LocalizationInfo::Base base{40, 60, 1, 10};

  RecordingLabel english;
  stored = "英語";
  info.Set(english, base);
  EXPECT_THAT(english.calls, ElementsAre("font LiberationSerif", "material Outline", "max 30",
                                         "size 20", "char 4", "line 20"));
  EXPECT_FLOAT_EQ(info.GetRattling(50), 5);

  // Korean has a font but no metrics: only the font changes.
  RecordingLabel korean;
  stored = "韓国語";
  info.Set(korean, base);
  EXPECT_THAT(korean.calls, ElementsAre("font NanumGothic"));
  EXPECT_FLOAT_EQ(info.GetRattling(50), 50);

  RecordingLabel japanese;
  stored = "日本語";
  info.Set(japanese, base);
  EXPECT_TRUE(japanese.calls.empty());
  EXPECT_FLOAT_EQ(info.GetRattling(50), 50);
  EXPECT_EQ(info.GetFont("ja"), std::nullopt);
  EXPECT_EQ(info.GetFont("ko"), "NanumGothic");
}

TEST(LocalizationInfoLoadTest, MalformedMetricsAreRefused) {
  for (const char* text : {R"({})", R"({"_info": [{"font": "F"}]})",
                           R"({"_info": [{"code": "en", "values": [{"type": 8, "value": 1}]}]})",
                           R"({"_info": [{"code": "en", "values": [{"type": 0, "value": 1e300}]}]})",
                           R"({"_info": [{"code": "en", "values": [{"type": 1.5, "value": 1}]}]})",
                           R"({"_info": [{"code": "en", "values": [{"type": 18446744073709551615, "value": 1}]}]})"}) {
    std::string error;
    EXPECT_FALSE(LocalizationInfo::FromJson(nlohmann::json::parse(text), error)) << text;
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
