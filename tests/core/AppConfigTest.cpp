#include "core/AppConfig.h"

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "support/TempAssetFolder.h"

namespace {

using Strings = std::vector<std::string>;

// Every text field that the debug overlay touches, in one list, for comparing whole records.
Strings OverlaidTexts(const AppConfig& c) {
  return {c.buildInfo.APP_BUNDLE_ID,   c.buildInfo.APP_NAME,       c.buildInfo.STORE_PAGE_URL,
          c.buildInfo.SURVEY_URL,      c.buildInfo.NEWS_SITE_URL,  c.buildInfo.REFERENCE_URL,
          c.releaseInfo.APP_VERSION,   c.releaseInfo.ANALYTICS_VERSION,
          c.gasInfo.GAS_URL,           c.gasInfo.SSID_ANALYTICS,   c.gasInfo.SSID_SUPPORT,
          c.gasInfo.SSID_SAVE,         c.cloudInfo.CLOUD_URL,      c.settings.settingKeyLang};
}

AppConfig Sample() {
  AppConfig c;
  c.buildInfo = {"com.example.sample", "Sample", {"日本語", "英語"}, "https://store.example/{0}",
                 "https://survey.example/ego", "https://news.example/", "https://refs.example/ego"};
  c.releaseInfo = {"2.1.0", 210, "007"};
  c.gasInfo = {"https://sheets.example/exec", "analytics-sheet", "support-sheet", "LocalizationData", "save-sheet"};
  c.cloudInfo = {"https://cloud.example"};
  c.gssObject = {"MasterData"};
  c.settings.audio.SettingKeyBGM = "BgmKey";
  c.settings.audio.SE = {"se/click"};
  c.settings.dragThreshold = 12;
  c.settings.settingKeyLang = "LangKey";
  c.defaultComponents = {"Overlay"};
  return c;
}

class AppConfigFiles : public ::testing::Test {
 protected:
  testsupport::TempAssetFolder assets;
};

TEST(AppConfigOverwrite, DebugTextsReplaceOnlyWhereTheyAreNotEmpty) {
  AppConfig target = Sample();
  AppConfig debug;
  debug.buildInfo = {"", "Sample (debug)", {"英語"}, "", "", "http://127.0.0.1:9001/", ""};
  debug.releaseInfo = {"", 999, ""};
  debug.gasInfo = {"http://127.0.0.1:9000/exec", "", "", "OtherLocalization", ""};
  debug.cloudInfo = {"http://127.0.0.1:8787"};
  debug.settings.audio.SettingKeyBGM = "DebugBgmKey";
  debug.settings.settingKeyLang = "";
  debug.defaultComponents = {"DebugOverlay"};

  AppConfig::OverwriteString(target, &debug);

  EXPECT_EQ(OverlaidTexts(target),
            (Strings{"com.example.sample", "Sample (debug)", "https://store.example/{0}", "https://survey.example/ego",
                     "http://127.0.0.1:9001/", "https://refs.example/ego", "2.1.0", "007",
                     "http://127.0.0.1:9000/exec", "analytics-sheet", "support-sheet", "save-sheet",
                     "http://127.0.0.1:8787", "LangKey"}));
  // Arrays, numbers, asset names and the records nested inside settings stay as they were.
  EXPECT_EQ(target.buildInfo.LANG_LIST, (Strings{"日本語", "英語"}));
  EXPECT_EQ(target.defaultComponents, (Strings{"Overlay"}));
  EXPECT_EQ(target.releaseInfo.APP_VERSION_CODE, 210);
  EXPECT_EQ(target.gasInfo.localization, "LocalizationData");
  EXPECT_EQ(target.settings.audio.SettingKeyBGM, "BgmKey");
}

TEST(AppConfigOverwrite, NoDebugConfigurationEmptiesTheRecordsTextsOnly) {
  AppConfig target = Sample();
  AppConfig::OverwriteString(target, nullptr);
  EXPECT_EQ(OverlaidTexts(target), Strings(14, ""));
  EXPECT_EQ(target.buildInfo.LANG_LIST, (Strings{"日本語", "英語"}));
  EXPECT_EQ(target.gssObject, (Strings{"MasterData"}));
  EXPECT_EQ(target.settings.audio.SE, (Strings{"se/click"}));
  EXPECT_EQ(target.settings.dragThreshold, 12);
  EXPECT_EQ(target.gasInfo.localization, "LocalizationData");
}

TEST_F(AppConfigFiles, ReadsEveryFieldAndKeepsDefaultsForWhatIsLeftOut) {
  assets.Write("AppConfig.json", R"({
    "buildInfo": {"APP_NAME": "Ego", "LANG_LIST": ["日本語", "英語", "韓国語"]},
    "releaseInfo": {"APP_VERSION_CODE": 42},
    "settings": {"audio": {"BGMList": [{"Scene": "タイトル", "Clip": "bgm/title", "Interval": 3}], "BGMVoume": 0.5},
                 "coAppList": [{"name": "Sibling", "androidAppId": "org.sibling", "desktopAppId": "org.Sibling"}],
                 "AUTO_INIT": false, "dragThreshold": 14},
    "defaultComponents": ["Curtain"]})");
  engine::AssetResult<AppConfig> loaded = AppConfig::Load(false);
  ASSERT_TRUE(loaded) << loaded.error;
  const AppConfig& c = *loaded.value;
  EXPECT_EQ(c.buildInfo.APP_NAME, "Ego");
  EXPECT_EQ(c.buildInfo.APP_BUNDLE_ID, AppConfig{}.buildInfo.APP_BUNDLE_ID);
  EXPECT_EQ(c.buildInfo.LANG_LIST, (Strings{"日本語", "英語", "韓国語"}));
  EXPECT_EQ(c.releaseInfo.APP_VERSION, "0.0.0");
  EXPECT_EQ(c.releaseInfo.APP_VERSION_CODE, 42);
  ASSERT_EQ(c.settings.audio.BGMList.size(), 1u);
  EXPECT_EQ(c.settings.audio.BGMList[0].Scene, "タイトル");
  EXPECT_EQ(c.settings.audio.BGMList[0].Clip, "bgm/title");
  EXPECT_EQ(c.settings.audio.BGMList[0].Interval, 3);
  EXPECT_FLOAT_EQ(c.settings.audio.BGMVoume, 0.5f);
  EXPECT_EQ(c.settings.audio.SettingKeySE, "AppConfigSE");
  ASSERT_EQ(c.settings.coAppList.size(), 1u);
  EXPECT_EQ(c.settings.coAppList[0].androidAppId, "org.sibling");
  EXPECT_EQ(c.settings.coAppList[0].desktopAppId, "org.Sibling");
  EXPECT_FALSE(c.settings.AUTO_INIT);
  EXPECT_EQ(c.settings.dragThreshold, 14);
  EXPECT_EQ(c.settings.settingKeyLang, "AppConfigLang");
  EXPECT_EQ(c.defaultComponents, (Strings{"Curtain"}));
}

TEST_F(AppConfigFiles, BadFieldsKeepTheirDefaultsAndUnknownOnesAreNamed) {
  assets.Write("AppConfig.json", R"({
    "buildInfo": {"APP_NAME": 7, "LANG_LIST": ["日本語", 3, "英語"], "APP_ICON": "x"},
    "releaseInfo": {"APP_VERSION_CODE": 5000000000},
    "settings": {"dragThreshold": "wide", "audio": {"Volume": 1, "BGMVoume": 1e300}},
    "extras": {}})");
  engine::LogCapture log;
  engine::AssetResult<AppConfig> loaded = AppConfig::Load(false);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded.value->buildInfo.APP_NAME, AppConfig{}.buildInfo.APP_NAME);
  EXPECT_EQ(loaded.value->buildInfo.LANG_LIST, (Strings{"日本語", "英語"}));
  EXPECT_EQ(loaded.value->releaseInfo.APP_VERSION_CODE, 1);
  EXPECT_EQ(loaded.value->settings.dragThreshold, 10);
  EXPECT_EQ(loaded.value->settings.audio.BGMVoume, 1.0f);
  for (const char* named : {"buildInfo.APP_NAME is not a text", "buildInfo.LANG_LIST[1] is not a text",
                            "releaseInfo.APP_VERSION_CODE is not a 32-bit integer",
                            "settings.dragThreshold is not a 32-bit integer",
                            "settings.audio.BGMVoume is not a number within single precision",
                            "unknown field buildInfo.APP_ICON",
                            "unknown field settings.audio.Volume", "unknown field extras"})
    EXPECT_TRUE(log.Contains(named)) << named << "\n" << log.Text();
}

TEST_F(AppConfigFiles, MissingOrBrokenMainAssetFallsBackToDefaultsWithAnError) {
  struct Case {
    const char* what;
    const char* text;  // null: no file
    const char* logged;
  };
  const Case cases[] = {
      {"missing", nullptr, "missing asset \"AppConfig.json\""},
      {"not JSON", "{\"buildInfo\": ", "is not valid JSON"},
      {"not an object", "[1, 2]", "does not hold a JSON object"},
  };
  assets.Write("AppConfigDebug.json", R"({"buildInfo": {"APP_NAME": "Debug name"}})");
  for (const Case& c : cases) {
    std::filesystem::remove(assets.Path() / "AppConfig.json");
    if (c.text != nullptr) assets.Write("AppConfig.json", c.text);
    engine::LogCapture log;
    AppConfig read = AppConfig::Read();
    EXPECT_TRUE(log.Contains(c.logged)) << c.what << "\n" << log.Text();
    EXPECT_TRUE(log.Contains("the built-in defaults are used")) << c.what;
    EXPECT_TRUE(read.settings.AUTO_INIT) << c.what;
    EXPECT_EQ(read.settings.dragThreshold, 10) << c.what;
    EXPECT_EQ(read.settings.audio.SettingKeyBGM, "AppConfigBGM") << c.what;
    EXPECT_EQ(read.buildInfo.APP_NAME, AppConfig::IsRelease() ? "App" : "Debug name") << c.what;
  }
}

TEST_F(AppConfigFiles, ReadLaysTheDebugAssetOverWhenAskedAndReleaseBuildsDoNotAsk) {
  assets.Write("AppConfig.json", R"({"buildInfo": {"APP_NAME": "Ego"}, "releaseInfo": {"APP_VERSION": "1.2.3"}})");
  assets.Write("AppConfigDebug.json",
               R"json({"buildInfo": {"APP_BUNDLE_ID": "", "APP_NAME": "Ego (debug)"}, "releaseInfo": {"APP_VERSION": "",
                       "ANALYTICS_VERSION": ""}, "settings": {"settingKeyLang": ""}})json");
  AppConfig overlaid = AppConfig::Read(true);
  EXPECT_EQ(overlaid.buildInfo.APP_NAME, "Ego (debug)");
  EXPECT_EQ(overlaid.releaseInfo.APP_VERSION, "1.2.3");
  EXPECT_EQ(overlaid.settings.settingKeyLang, "AppConfigLang");
  EXPECT_EQ(AppConfig::Read(false).buildInfo.APP_NAME, "Ego");
  EXPECT_EQ(AppConfig::Read().buildInfo.APP_NAME, AppConfig::IsRelease() ? "Ego" : "Ego (debug)");

  std::filesystem::remove(assets.Path() / "AppConfigDebug.json");
  {
    engine::LogCapture log;
    EXPECT_EQ(AppConfig::Read(true).releaseInfo.APP_VERSION, "");
    EXPECT_TRUE(log.Contains("AppConfigDebug.json")) << log.Text();
  }
  engine::LogCapture log;
  EXPECT_EQ(AppConfig::Read(false).releaseInfo.APP_VERSION, "1.2.3");
  EXPECT_FALSE(log.Contains("AppConfigDebug.json")) << log.Text();
}

TEST_F(AppConfigFiles, TextsTheDebugAssetLeavesOutKeepTheShippedValues) {
  assets.Write("AppConfig.json", R"({"buildInfo": {"APP_BUNDLE_ID": "dev.ego.game", "APP_NAME": "Ego"},
                                     "releaseInfo": {"APP_VERSION": "1.2.3", "ANALYTICS_VERSION": "004"},
                                     "settings": {"settingKeyLang": "LangKey"}})");
  assets.Write("AppConfigDebug.json", R"({"gasInfo": {"GAS_URL": "http://127.0.0.1:9000/exec"},
                                          "cloudInfo": {"CLOUD_URL": "http://127.0.0.1:8787"}})");
  EXPECT_EQ(OverlaidTexts(AppConfig::Read(false)),
            (Strings{"dev.ego.game", "Ego", "", "", "", "", "1.2.3", "004", "", "", "", "", "", "LangKey"}));
  EXPECT_EQ(OverlaidTexts(AppConfig::Read(true)),
            (Strings{"dev.ego.game", "Ego", "", "", "", "", "1.2.3", "004", "http://127.0.0.1:9000/exec", "", "", "",
                     "http://127.0.0.1:8787", "LangKey"}));
  // Load itself still reads an asset over the built-in defaults.
  EXPECT_EQ(AppConfig::Load(true).value->releaseInfo.APP_VERSION, "0.0.0");
}

TEST(AppConfigShipped, ShippedAssetsReadCleanly) {
  std::string previousRoot = engine::Assets::Root();
  engine::Assets::SetRoot(EGO_ASSET_DIR);
  engine::LogCapture log;
  AppConfig read = AppConfig::Read();
  engine::Assets::SetRoot(previousRoot);
  EXPECT_EQ(log.Text(), "");
  EXPECT_EQ(read.buildInfo.LANG_LIST, (Strings{"日本語", "英語", "韓国語"}));
  EXPECT_FALSE(read.releaseInfo.APP_VERSION.empty());
  EXPECT_EQ(read.settings.audio.SettingKeyBGM, "AppConfigBGM");
  EXPECT_EQ(read.settings.audio.SettingKeySE, "AppConfigSE");
  EXPECT_EQ(read.settings.settingKeyLang, "AppConfigLang");
  EXPECT_TRUE(read.settings.AUTO_INIT);
  EXPECT_EQ(read.settings.dragThreshold, 10);
  EXPECT_EQ(read.gasInfo.GAS_URL, "");
  EXPECT_EQ(read.cloudInfo.CLOUD_URL, "");
}

}  // namespace
