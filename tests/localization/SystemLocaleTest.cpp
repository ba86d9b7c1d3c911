#include "localization/SystemLocale.h"

#include <gtest/gtest.h>

#include "LanguageSetup.h"
#include "ScopedLocaleEnvironment.h"
#include "localization/LanguageManager.h"

namespace {

using loc_test::ScopedLocaleEnvironment;

// The first start asks the environment when no other source of the system language is
// installed, and the variables count in the order the C library gives them for messages.
class SystemLocaleTest : public loc_test::LanguageSetup {
 protected:
  void SetUp() override {
    LanguageSetup::SetUp();
    LanguageManager::SetSystemLanguageSource(nullptr);
  }

  ScopedLocaleEnvironment environment_;
};

TEST_F(SystemLocaleTest, MessagesLocaleOfTheEnvironmentChoosesTheFirstLanguage) {
  struct Case {
    const char* what;
    std::optional<std::string> all, messages, lang, languages;
    std::optional<std::string> locale;
    const char* firstLanguage;
  };
  const std::nullopt_t unset = std::nullopt;
  const Case cases[] = {
      {"LC_ALL overrides everything", "ja_JP.UTF-8", "ko_KR.UTF-8", "en_US.UTF-8", unset, "ja_JP.UTF-8", "日本語"},
      {"an empty LC_ALL counts as unset", "", "ko_KR.UTF-8", "en_US.UTF-8", unset, "ko_KR.UTF-8", "韓国語"},
      {"LC_MESSAGES before LANG", unset, "ko_KR", "ja_JP", unset, "ko_KR", "韓国語"},
      {"LANG alone", unset, unset, "fr_FR.UTF-8", unset, "fr_FR.UTF-8", "英語"},
      {"the C locale names no language: English", "C", unset, "ja_JP", unset, "C", "英語"},
      // The list of preferred languages is asked only when no locale variable is set; how it
      // spells the locale is the engine's business.
      {"a list of preferred languages alone", unset, unset, unset, "ko_KR:en_US", unset, "韓国語"},
      {"nothing at all: English", unset, unset, unset, unset, "", "英語"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedLocaleEnvironment::Set("LC_ALL", c.all);
    ScopedLocaleEnvironment::Set("LC_MESSAGES", c.messages);
    ScopedLocaleEnvironment::Set("LANG", c.lang);
    ScopedLocaleEnvironment::Set("LANGUAGE", c.languages);
    if (c.locale) {
      EXPECT_EQ(SystemLocale(), *c.locale);
    }
    EXPECT_EQ(LanguageManager::Init(), c.firstLanguage);
  }
}

}  // namespace
