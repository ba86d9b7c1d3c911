#include "core/TovenikSettings.h"

#include <gtest/gtest.h>

#include "core/AppConfig.h"
#include "core/SettingsStore.h"
#include "core/StatusRegistry.h"
#include "core/TovenikEvent.h"

namespace {

using Strings = std::vector<std::string>;

class TovenikSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SettingsStore::OpenInMemory();
    AppConfig config;
    config.buildInfo.LANG_LIST = {"日本語", "英語", "韓国語"};
    config.settings.audio.SettingKeyBGM = "TestBGM";
    config.settings.audio.SettingKeySE = "TestSE";
    config.settings.settingKeyLang = "TestLang";
    AppConfig::SetData(config);
    audioEvent_ = Tovenik::Event::OnChangedAudio().Add([this] { ++audioEvents; });
    languageEvent_ = Tovenik::Event::OnChangedLanguage().Add([this] { ++languageEvents; });
  }
  void TearDown() override {
    Tovenik::Event::OnChangedAudio().Remove(audioEvent_);
    Tovenik::Event::OnChangedLanguage().Remove(languageEvent_);
    TovenikSettings::InstallLanguageHooks({});
    SettingsStore::Close();
  }

  void SetLanguageList(Strings languages) {
    AppConfig config = AppConfig::Data();
    config.buildInfo.LANG_LIST = std::move(languages);
    AppConfig::SetData(config);
  }

  int audioEvents = 0;
  int languageEvents = 0;

 private:
  int audioEvent_ = 0;
  int languageEvent_ = 0;
};

TEST_F(TovenikSettingsTest, SwitchesAreOnUnlessStoredOtherwiseAndAlwaysRaiseTheAudioEvent) {
  EXPECT_TRUE(TovenikSettings::BGM());
  EXPECT_TRUE(TovenikSettings::SE());
  TovenikSettings::SetBGM(true);
  EXPECT_EQ(audioEvents, 1) << "setting the value it already had still raises the event";
  TovenikSettings::SetSE(false);
  EXPECT_EQ(audioEvents, 2);
  EXPECT_EQ(SettingsStore::ReadInt("TestSE", -1), 0);
  EXPECT_EQ(SettingsStore::ReadInt("TestBGM", -1), 1);
  EXPECT_FALSE(TovenikSettings::SE());
  // Only a stored 1 means on.
  SettingsStore::WriteInt("TestBGM", 2);
  EXPECT_FALSE(TovenikSettings::BGM());
}

TEST_F(TovenikSettingsTest, LanguageEventOnlyForAnotherLanguage) {
  TovenikSettings::Set言語("英語");
  EXPECT_EQ(languageEvents, 1);
  EXPECT_EQ(SettingsStore::ReadText("TestLang"), "英語");
  TovenikSettings::Set言語("英語");
  EXPECT_EQ(languageEvents, 1);
  TovenikSettings::Set言語("韓国語");
  EXPECT_EQ(languageEvents, 2);
  EXPECT_EQ(TovenikSettings::言語(), "韓国語");
}

TEST_F(TovenikSettingsTest, FirstReadStoresTheFirstLanguage) {
  int asked = 0;
  TovenikSettings::InstallLanguageHooks({.firstLanguage = [&] {
    ++asked;
    return std::string("韓国語");
  }});
  ASSERT_FALSE(SettingsStore::Contains("TestLang"));
  EXPECT_EQ(TovenikSettings::言語(), "韓国語");
  EXPECT_EQ(SettingsStore::ReadText("TestLang"), "韓国語");
  EXPECT_EQ(TovenikSettings::言語(), "韓国語");
  EXPECT_EQ(asked, 1) << "the stored choice is used from then on";
  EXPECT_EQ(languageEvents, 0);

  // An empty stored name counts as no choice.
  SettingsStore::WriteText("TestLang", "");
  EXPECT_EQ(TovenikSettings::言語(), "韓国語");
  EXPECT_EQ(asked, 2);
}

TEST_F(TovenikSettingsTest, WithoutLocalizationTheBuildsFirstLanguageIsChosen) {
  EXPECT_EQ(TovenikSettings::言語(), "日本語");
  EXPECT_EQ(TovenikSettings::言語Enum(), -1);
  EXPECT_EQ(TovenikSettings::言語Code(), "");

  SettingsStore::Remove("TestLang");
  SetLanguageList({"英語"});
  EXPECT_EQ(TovenikSettings::言語(), "") << "one language: no choice at all";
}

TEST_F(TovenikSettingsTest, DerivedLanguageValuesComeFromTheInstalledHooks) {
  TovenikSettings::InstallLanguageHooks({
      .firstLanguage = {},
      .toEnum = [](std::string_view name) { return name == "英語" ? 1 : -1; },
      .toCode = [](std::string_view name) { return name == "英語" ? std::string("en") : std::string(); },
  });
  TovenikSettings::Set言語("英語");
  EXPECT_EQ(TovenikSettings::言語Enum(), 1);
  EXPECT_EQ(TovenikSettings::言語Code(), "en");
}

TEST_F(TovenikSettingsTest, RegisteredForTheStatusListing) {
  const Tovenik::StatusClass* settings = Tovenik::StatusRegistry::Find("TovenikSettings");
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->DisplayTitle(), "アプリ設定");
  EXPECT_FALSE(settings->range.has_value());

  struct Expected {
    const char* name;
    const char* title;
    bool readOnly;
  };
  const Expected expected[] = {{"BGM", "BGM ON/OFF", false}, {"SE", "SE ON/OFF", false}, {"言語", "言語", false},
                               {"言語Enum", "言語Enum", true}, {"言語Code", "言語Code", true},
                               {"LANG_LIST", "LANG_LIST", true}};
  ASSERT_EQ(settings->properties.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    const Tovenik::StatusProperty& p = settings->properties[i];
    EXPECT_EQ(p.name, expected[i].name);
    EXPECT_EQ(p.DisplayTitle(), expected[i].title);
    EXPECT_EQ(p.ReadOnly(), expected[i].readOnly) << p.name;
    EXPECT_FALSE(p.hidden) << p.name;
  }

  const Tovenik::StatusProperty& bgm = settings->properties[0];
  EXPECT_EQ(bgm.get(), "True");
  EXPECT_TRUE(bgm.set("false"));
  EXPECT_FALSE(TovenikSettings::BGM());
  EXPECT_EQ(bgm.get(), "False");
  EXPECT_FALSE(bgm.set("off"));
  EXPECT_EQ(audioEvents, 1) << "a text that is no flag sets nothing";

  EXPECT_TRUE(settings->FindProperty("言語")->set("韓国語"));
  EXPECT_EQ(languageEvents, 1);
  EXPECT_EQ(settings->FindProperty("LANG_LIST")->get(), "日本語,英語,韓国語");
  EXPECT_EQ(settings->FindProperty("言語Enum")->get(), "") << "no enumeration without localization";
}

}  // namespace
