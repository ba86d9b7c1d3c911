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
    std::optional<std::string> all, messages, lang;
    const char* locale;
    const char* firstLanguage;
  };
  const Case cases[] = {
      {"LC_ALL overrides everything", "ja_JP.UTF-8", "ko_KR.UTF-8", "en_US.UTF-8", "ja_JP.UTF-8", "日本語"},
      {"an empty LC_ALL counts as unset", "", "ko_KR.UTF-8", "en_US.UTF-8", "ko_KR.UTF-8", "韓国語"},
      {"LC_MESSAGES before LANG", std::nullopt, "ko_KR", "ja_JP", "ko_KR", "韓国語"},
      {"LANG alone", std::nullopt, std::nullopt, "fr_FR.UTF-8", "fr_FR.UTF-8", "英語"},
      {"the C locale names no language: English", "C", std::nullopt, "ja_JP", "C", "英語"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedLocaleEnvironment::Set("LC_ALL", c.all);
    ScopedLocaleEnvironment::Set("LC_MESSAGES", c.messages);
    ScopedLocaleEnvironment::Set("LANG", c.lang);
    EXPECT_EQ(SystemLocale(), c.locale);
    EXPECT_EQ(LanguageManager::Init(), c.firstLanguage);
  }
}

}  // namespace
