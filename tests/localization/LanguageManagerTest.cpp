#include <gtest/gtest.h>

#include "LanguageSetup.h"
#include "engine/Log.h"
#include "localization/AppLang.h"
#include "localization/LanguageManager.h"
#include "localization/TovenikLang.h"

namespace {

using loc_test::LanguageSetup;

struct FirstStartCase {
  const char* what;
  std::vector<std::string> offered;
  const char* system;
  const char* expected;
};

using LanguageManagerTest = LanguageSetup;

TEST_F(LanguageManagerTest, FirstStartFollowsTheSystemLanguageWhenOffered) {
  const FirstStartCase cases[] = {
      {"French speakers get English", {"日本語", "英語", "韓国語"}, "fr_FR", "英語"},
      {"Korean is offered", {"日本語", "英語", "韓国語"}, "ko-KR", "韓国語"},
      {"locale with encoding", {"英語", "日本語"}, "ja_JP.UTF-8", "日本語"},
      {"Russian is not offered: first entry", {"日本語", "英語", "韓国語"}, "ru_RU", "日本語"},
      {"Korean not offered: first entry", {"英語", "日本語"}, "ko", "英語"},
      {"no system language counts as English", {"韓国語", "英語"}, "", "英語"},
      {"one language switches the machinery off", {"英語"}, "en_US", ""},
      {"no list at all", {}, "ja", ""},
  };
  for (const FirstStartCase& c : cases) {
    SCOPED_TRACE(c.what);
    Offer(c.offered);
    system = c.system;
    EXPECT_EQ(LanguageManager::Init(), c.expected);
  }
}

TEST_F(LanguageManagerTest, CodesOfLanguageNames) {
  EXPECT_EQ(LanguageManager::ToCode("日本語"), "ja");
  EXPECT_EQ(LanguageManager::ToCode("英語"), "en");
  EXPECT_EQ(LanguageManager::ToCode("韓国語"), "ko");
  EXPECT_EQ(LanguageManager::ToCode("ロシア語"), "");
  stored = "韓国語";
  EXPECT_EQ(Tovenik::Lang::ToCode(), "ko");
  EXPECT_EQ(std::string(LanguageManager::GetCultureInfo().getName()), "ko_KR");

  engine::LogCapture log;
  EXPECT_EQ(LanguageManager::ToCode("Deutsch"), "");
  EXPECT_TRUE(log.Contains("\"Deutsch\" is not a language name"));

  Offer({"英語"});
  for (const char* name : {"日本語", "英語", "ロシア語", "Deutsch"}) EXPECT_EQ(LanguageManager::ToCode(name), "ja") << name;
  EXPECT_EQ(LanguageManager::ToCode(), "ja");
}

TEST_F(LanguageManagerTest, HasCodeAsksTheOfferedLanguages) {
  EXPECT_TRUE(LanguageManager::HasCode("en"));
  EXPECT_TRUE(LanguageManager::HasCode("ko"));
  EXPECT_FALSE(LanguageManager::HasCode(""));
  Offer({"日本語", "英語"});
  EXPECT_FALSE(LanguageManager::HasCode("ko"));
  Offer({});
  EXPECT_TRUE(LanguageManager::HasCode(""));
  EXPECT_FALSE(LanguageManager::HasCode("ja"));
}

TEST_F(LanguageManagerTest, CurrentLanguageAndItsIndex) {
  struct Case {
    const char* stored;
    int index;
    bool japanese;
    bool english;
    bool korean;
  };
  Offer({"英語", "日本語", "韓国語", "ロシア語"});
  const Case cases[] = {
      {"日本語", 0, true, false, false},
      {"英語", 1, false, true, false},
      {"韓国語", 2, false, false, true},
      {"ロシア語", -1, false, false, false},
      // Nothing stored yet, or a stored name that is no language: the build's first language.
      {"", 1, false, true, false},
      {"Klingon", 1, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    stored = c.stored;
    EXPECT_EQ(App::Lang::ToIndex(), c.index);
    EXPECT_EQ(App::Lang::IsJapanese(), c.japanese);
    EXPECT_EQ(App::Lang::AllowVertical(), c.japanese);
    EXPECT_EQ(App::Lang::IsEnglish(), c.english);
    EXPECT_EQ(App::Lang::IsKorean(), c.korean);
  }
  engine::LogCapture log;
  stored = "Klingon";
  EXPECT_EQ(LanguageManager::Current(), LANGUAGE::英語);
  EXPECT_TRUE(log.Contains("\"Klingon\" is not a language; using 英語"));

  // With the machinery off every text is Japanese, whatever is stored.
  Offer({"英語"});
  stored = "英語";
  EXPECT_TRUE(App::Lang::IsJapanese());
}

TEST_F(LanguageManagerTest, StoredLanguagesTheBuildDoesNotOfferReadAsItsFirst) {
  Offer({"英語", "日本語"});
  for (const char* name : {"韓国語", "ロシア語"}) {
    SCOPED_TRACE(name);
    stored = name;
    engine::LogCapture log;
    EXPECT_EQ(LanguageManager::Current(), LANGUAGE::英語);
    EXPECT_EQ(LanguageManager::ToCode(), "en");
    EXPECT_EQ(App::Lang::ToIndex(), 1);
    EXPECT_TRUE(log.Contains(std::string("\"") + name + "\" is not offered by this build; using 英語"));
  }
  // Naming a language still gives its own code, offered or not.
  EXPECT_EQ(LanguageManager::ToCode("韓国語"), "ko");
}

TEST_F(LanguageManagerTest, BuildListConvertsAndDropsUnknownNames) {
  Offer({"英語", "Deutsch", "韓国語"});
  EXPECT_EQ(LanguageManager::AppLangList(), (std::vector<LANGUAGE>{LANGUAGE::英語, LANGUAGE::韓国語}));
  EXPECT_EQ(Tovenik::Lang::List().size(), 3u);
  EXPECT_EQ(Tovenik::Lang::EnumConvert("ロシア語"), LANGUAGE::ロシア語);
}

}  // namespace
