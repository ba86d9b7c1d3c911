#include "core/PlayerStatus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/PlayerResult.h"
#include "core/Settings.h"
#include "core/SettingsStore.h"
#include "core/StatusRegistry.h"
#include "core/Utility.h"
#include "engine/Log.h"

namespace {

class PlayerStatusTest : public ::testing::Test {
 protected:
  void SetUp() override { SettingsStore::OpenInMemory(); }
  void TearDown() override {
    PlayerStatus::InstallRules({});
    PlayerResult::InstallRules({});
    App::Utility::SetReviewDialogOpener(nullptr);
    SettingsStore::Close();
  }
};

const Tovenik::StatusProperty* FindProperty(std::string_view className, std::string_view name) {
  const Tovenik::StatusClass* statusClass = Tovenik::StatusRegistry::Find(className);
  return statusClass == nullptr ? nullptr : statusClass->FindProperty(name);
}

TEST_F(PlayerStatusTest, AFreshInstallReadsTheDefaults) {
  EXPECT_EQ(PlayerStatus::ScenarioNo(), "1章-1");
  EXPECT_TRUE(PlayerStatus::EnableDailyBonus());
  EXPECT_EQ(PlayerStatus::TutorialLv(), 8);
  EXPECT_EQ(PlayerStatus::Route(), "");
  EXPECT_EQ(PlayerStatus::ReadingBook(), 0);
  EXPECT_FALSE(PlayerStatus::ReadClearResult());
  EXPECT_EQ(PlayerResult::LoginCount(), 0);
  EXPECT_EQ(PlayerResult::EndingCount(), 0);
  EXPECT_EQ(App::Settings::SaveDataID(), "");
  EXPECT_EQ(PlayerStatus::EgoPoint(), EgoPoint());
  EXPECT_EQ(PlayerResult::TapMax(), EgoPoint());
  // Reading never stores anything: the title screen tells a new player by the missing key.
  EXPECT_FALSE(SettingsStore::Contains("ScenarioNo"));
  EXPECT_FALSE(SettingsStore::Contains("TutorialLv"));
}

TEST_F(PlayerStatusTest, ANewGameShowsTheFirstTutorialStepUntilTheStoryMovesOn) {
  // The title screen starts a new game with step 0 at the first scenario.
  PlayerStatus::SetTutorialLv(0);
  PlayerStatus::SetScenarioNo("1章-1");
  EXPECT_TRUE(SettingsStore::Contains("ScenarioNo"));
  EXPECT_EQ(PlayerStatus::TutorialLv(), 1);

  const struct {
    std::int32_t stored;
    const char* scenarioNo;
    std::int32_t read;
  } cases[] = {
      {0, "1章-1", 1}, {1, "1章-1", 1}, {-1, "1章-1", 1}, {2, "1章-1", 2},
      {0, "1章-2", 0}, {1, "2章-1", 1}, {7, "1章-1", 7}, {8, "3章ID-1", 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.stored) + " at " + c.scenarioNo);
    PlayerStatus::SetTutorialLv(c.stored);
    PlayerStatus::SetScenarioNo(c.scenarioNo);
    EXPECT_EQ(PlayerStatus::TutorialLv(), c.read);
    EXPECT_EQ(SettingsStore::ReadInt("TutorialLv"), c.stored);
  }
}

TEST_F(PlayerStatusTest, EndingCountCountsPairsOfCharacters) {
  const struct {
    const char* ending;
    std::int32_t count;
  } cases[] = {{"", 0}, {"I", 0}, {"ID", 1}, {"IDSE", 2}, {"IDSEM", 2}, {"IDSEMU", 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ending);
    PlayerResult::SetEnding(c.ending);
    EXPECT_EQ(PlayerResult::EndingCount(), c.count);
  }
}

TEST_F(PlayerStatusTest, TheScenarioRulesRunOnlyWhenTheNumberChanges) {
  std::vector<std::string> changes;
  PlayerStatus::InstallRules({.scenarioNoChanged = [&](const std::string& from, const std::string& to) {
    changes.push_back(from + ">" + to);
  }});
  // The first number is stored even though it reads the same as the default.
  PlayerStatus::SetScenarioNo("1章-1");
  PlayerStatus::SetScenarioNo("1章-1");
  PlayerStatus::SetScenarioNo("1章-2");
  PlayerStatus::SetScenarioNo("1章-2");
  EXPECT_EQ(changes, (std::vector<std::string>{"1章-1>1章-1", "1章-1>1章-2"}));
  EXPECT_EQ(SettingsStore::ReadText("ScenarioNo"), "1章-2");
}

TEST_F(PlayerStatusTest, DerivedValuesComeFromTheInstalledRulesOrTheirDefaults) {
  PlayerStatus::SetRoute("SE");
  EXPECT_TRUE(PlayerStatus::SCENARIO_NO_LIST().empty());
  EXPECT_EQ(PlayerStatus::LCType(), 0);
  EXPECT_EQ(PlayerStatus::LCTypeTrend(), "Neutral");
  EXPECT_EQ(PlayerStatus::RouteTrend(), "SE");
  EXPECT_EQ(PlayerResult::PrizeCount(), 0);
  PlayerStatus::SetReadingBookList("ab");

  int bookPowerUpdates = 0;
  PlayerStatus::InstallRules({
      .scenarioNoList = [] { return std::vector<std::string>{"1章-1", "1章-2"}; },
      .lcType = [] { return -4; },
      .lcTypeTrend = [] { return std::string("Chaos"); },
      .routeTrend = [] { return std::string("ID"); },
      .readingBookListChanged = [&] { ++bookPowerUpdates; },
  });
  PlayerResult::InstallRules({.prizeCount = [] { return 12; }});
  EXPECT_EQ(PlayerStatus::SCENARIO_NO_LIST().size(), 2u);
  EXPECT_EQ(PlayerStatus::LCType(), -4);
  EXPECT_EQ(PlayerStatus::LCTypeTrend(), "Chaos");
  EXPECT_EQ(PlayerStatus::RouteTrend(), "ID");
  EXPECT_EQ(PlayerResult::PrizeCount(), 12);
  PlayerStatus::SetReadingBookList("abc");
  EXPECT_EQ(bookPowerUpdates, 1);
  EXPECT_EQ(PlayerStatus::ReadingBookList(), "abc");
}

TEST_F(PlayerStatusTest, AReviewIsPromptedOncePerReason) {
  int opened = 0;
  App::Utility::SetReviewDialogOpener([&] { ++opened; });
  App::Utility::PromptReview("MUクリア");
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(PlayerStatus::PromptReview(), "MUクリア,");
  App::Utility::PromptReview("MUクリア");
  EXPECT_EQ(opened, 1);
  App::Utility::PromptReview("雑談100回");
  EXPECT_EQ(opened, 2);
  EXPECT_EQ(PlayerStatus::PromptReview(), "MUクリア,雑談100回,");
}

TEST_F(PlayerStatusTest, TheBalanceIsStoredExactlyAndADamagedOneReadsAsZero) {
  const EgoPoint balance = *EgoPoint::CreateInstance("12.345B") + EgoPoint(0.001f);
  PlayerStatus::SetEgoPoint(balance);
  EXPECT_EQ(SettingsStore::ReadText("EgoPoint"), balance.ToJson());
  EXPECT_EQ(PlayerStatus::EgoPoint(), balance);

  for (const char* damaged : {"", "12.34 B", "{\"Point\":\"x\"}", "{\"Point\":[0,"}) {
    SCOPED_TRACE(damaged);
    SettingsStore::WriteText("EgoPoint", damaged);
    engine::LogCapture log;
    EXPECT_EQ(PlayerStatus::EgoPoint(), EgoPoint());
    EXPECT_TRUE(log.Contains("EgoPoint")) << "a damaged balance is reported";
    EXPECT_EQ(SettingsStore::ReadText("EgoPoint"), damaged) << "reading leaves the stored text alone";
  }
}

TEST_F(PlayerStatusTest, TheLargestTapOnlyRisesAndIsKeptAsItsDisplayText) {
  const struct {
    const char* offered;
    const char* stored;
  } taps[] = {
      {"5.004", "5.00"},   // cut to the two decimals that are shown
      {"5.00", "5.00"},    // equal to the record: nothing is stored
      {"4", "5.00"},       // below it: nothing either
      {"1.239A", "1.23 A"},
      {"999", "1.23 A"},
  };
  for (const auto& tap : taps) {
    SCOPED_TRACE(tap.offered);
    PlayerResult::SetTapMax(*EgoPoint::CreateInstance(tap.offered));
    EXPECT_EQ(SettingsStore::ReadText("ResultTapMax"), tap.stored);
  }
  EXPECT_EQ(PlayerResult::TapMax(), *EgoPoint::CreateInstance("1.23A"));

  SettingsStore::WriteText("ResultTapMax", "a lot");
  engine::LogCapture log;
  EXPECT_EQ(PlayerResult::TapMax(), EgoPoint());
  EXPECT_TRUE(log.Contains("a lot"));
  PlayerResult::SetTapMax(EgoPoint(2.5f));
  EXPECT_EQ(SettingsStore::ReadText("ResultTapMax"), "2.50") << "a damaged record is replaced by the next tap";
}

// The classes as the save data walks them: every property in declaration order, with its
// title (empty: listed under its name), whether it can be set and whether it stays out of
// save data. This order is the order of a saved copy's entries and of the analytics columns.
TEST_F(PlayerStatusTest, TheStatusClassesAreRegisteredWithEveryPropertyInOrder) {
  struct Expected {
    const char* name;
    const char* title;
    bool readOnly;
    bool hidden;
  };
  const struct {
    const char* className;
    const char* title;
    std::vector<Expected> properties;
  } classes[] = {
      {"PlayerStatus",
       "ステータス",
       {{"ScenarioNo", "シナリオ", false, false},
        {"EgoPoint", "EGO", false, false},
        {"EgoPerSecond", "EGO(毎秒)", true, false},
        {"TapPower", "EGO(タップx倍)", true, false},
        {"SCENARIO_NO_LIST", "", true, true},
        {"TutorialLv", "チュートリアル", false, false},
        {"LCType", "属性(L/C)", true, false},
        {"LCTypeTrend", "属性傾向", true, false},
        {"Route", "ルート", false, false},
        {"RouteTrend", "ルート傾向", true, false},
        {"Route3", "３章ルート", false, false},
        {"PromptReview", "レビュー促進状況", false, false},
        {"EnableDailyBonus", "日替わり会話", false, false},
        {"ReadingBook", "読書中の本", false, false},
        {"ReadingBookList", "借りた本", false, false},
        {"ReadClearResult", "診断結果(ゲームクリア)読了状態", false, false}}},
      {"PlayerResult",
       "実績",
       {{"BookPageSum", "ページ数合計", false, false},
        {"TapMax", "1タップあたりの獲得EGO", false, false},
        {"TapCount", "吹き出しタップ回数", false, false},
        {"AdMovieCount", "動画広告視聴回数", false, false},
        {"PrizeCount", "目標達成回数", true, false},
        {"Ending", "エンディング到達", false, false},
        {"EndingCount", "", true, true},
        {"LoginCount", "ログイン日数", false, false},
        {"EsTapCount", "エス反応", false, false},
        {"EsTalkCount", "雑談回数", false, false},
        {"CatharsisLength", "カタルシス文字数", false, false}}},
      {"Settings", "設定", {{"SaveDataID", "引き継ぎID", false, false}}},
  };
  for (const auto& expected : classes) {
    SCOPED_TRACE(expected.className);
    const Tovenik::StatusClass* statusClass = Tovenik::StatusRegistry::Find(expected.className);
    ASSERT_NE(statusClass, nullptr);
    EXPECT_EQ(statusClass->title, expected.title);
    EXPECT_FALSE(statusClass->range.has_value());
    ASSERT_EQ(statusClass->properties.size(), expected.properties.size());
    for (size_t i = 0; i < expected.properties.size(); ++i) {
      const Tovenik::StatusProperty& property = statusClass->properties[i];
      const Expected& e = expected.properties[i];
      SCOPED_TRACE(e.name);
      EXPECT_EQ(property.name, e.name);
      EXPECT_EQ(property.title, e.title);
      EXPECT_EQ(property.ReadOnly(), e.readOnly);
      EXPECT_EQ(property.hidden, e.hidden);
    }
  }
}

TEST_F(PlayerStatusTest, PropertiesAreListedAndSetInTheirTextForms) {
  PlayerStatus::SetEnableDailyBonus(false);
  PlayerResult::SetTapCount(-12);
  PlayerStatus::SetRoute("MU");
  PlayerStatus::SetEgoPoint(*EgoPoint::CreateInstance("12345678"));
  PlayerStatus::InstallRules({.egoPerSecond = [] { return EgoPoint(2.5f); }});
  const struct {
    const char* className;
    const char* name;
    const char* text;
  } listed[] = {
      {"PlayerStatus", "EnableDailyBonus", "False"},
      {"PlayerStatus", "ReadClearResult", "False"},
      {"PlayerStatus", "TutorialLv", "8"},
      {"PlayerStatus", "Route", "MU"},
      {"PlayerStatus", "EgoPoint", "12.34 B"},
      {"PlayerStatus", "EgoPerSecond", "2.50"},
      {"PlayerStatus", "TapPower", "0.00"},
      {"PlayerStatus", "SCENARIO_NO_LIST", "string[]"},
      {"PlayerResult", "TapCount", "-12"},
      {"PlayerResult", "TapMax", "0.00"},
      {"PlayerResult", "EndingCount", "0"},
      {"Settings", "SaveDataID", ""},
  };
  for (const auto& c : listed) {
    SCOPED_TRACE(c.name);
    const Tovenik::StatusProperty* property = FindProperty(c.className, c.name);
    ASSERT_NE(property, nullptr);
    EXPECT_EQ(property->get(), c.text);
  }

  const struct {
    const char* className;
    const char* name;
    const char* text;
    bool accepted;
    const char* readBack;
  } set[] = {
      {"PlayerStatus", "EnableDailyBonus", "TRUE", true, "True"},
      {"PlayerStatus", "EnableDailyBonus", "no", false, "True"},
      {"PlayerStatus", "ReadingBook", "+17", true, "17"},
      {"PlayerStatus", "ReadingBook", "3.5", false, "17"},
      {"PlayerStatus", "ReadingBook", "2147483648", false, "17"},
      {"PlayerStatus", "ReadingBook", "", false, "17"},
      {"PlayerStatus", "EgoPoint", "1.5A", true, "1.50 A"},
      {"PlayerStatus", "EgoPoint", "12.34 B", true, "12.34 B"},
      {"PlayerStatus", "EgoPoint", "lots", false, "12.34 B"},
      {"PlayerResult", "TapMax", "3b", true, "3.00 B"},
      {"PlayerResult", "LoginCount", "-2147483648", true, "-2147483648"},
      {"PlayerResult", "Ending", "IDSE", true, "IDSE"},
      {"Settings", "SaveDataID", "ab12 cd", true, "ab12 cd"},
  };
  for (const auto& c : set) {
    SCOPED_TRACE(std::string(c.name) + "=" + c.text);
    const Tovenik::StatusProperty* property = FindProperty(c.className, c.name);
    ASSERT_NE(property, nullptr);
    engine::LogCapture log;
    EXPECT_EQ(property->set(c.text), c.accepted);
    EXPECT_EQ(property->get(), c.readBack);
    EXPECT_EQ(log.Contains(c.text), !c.accepted);
  }
}

// The writable properties that save data keeps, in their order: the order of a saved copy's
// entries and of the analytics columns.
TEST_F(PlayerStatusTest, SaveDataKeepsTheWritablePropertiesInOrder) {
  auto saved = [](std::string_view className) {
    std::vector<std::string> names;
    for (const Tovenik::StatusProperty& property : Tovenik::StatusRegistry::Find(className)->properties) {
      if (!property.ReadOnly() && !property.hidden) {
        names.push_back(property.name);
      }
    }
    return names;
  };
  EXPECT_EQ(saved("PlayerStatus"),
            (std::vector<std::string>{"ScenarioNo", "EgoPoint", "TutorialLv", "Route", "Route3", "PromptReview",
                                      "EnableDailyBonus", "ReadingBook", "ReadingBookList", "ReadClearResult"}));
  EXPECT_EQ(saved("PlayerResult"),
            (std::vector<std::string>{"BookPageSum", "TapMax", "TapCount", "AdMovieCount", "Ending", "LoginCount",
                                      "EsTapCount", "EsTalkCount", "CatharsisLength"}));
}

}  // namespace
