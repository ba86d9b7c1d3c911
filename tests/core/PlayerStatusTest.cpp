#include "core/PlayerStatus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/PlayerResult.h"
#include "core/Settings.h"
#include "core/SettingsStore.h"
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

const StatusProperty* FindProperty(std::span<const StatusProperty> properties, std::string_view name) {
  for (const StatusProperty& property : properties) {
    if (property.name == name) {
      return &property;
    }
  }
  return nullptr;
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

TEST_F(PlayerStatusTest, PropertiesAreListedAndSetInTheirTextForms) {
  PlayerStatus::SetEnableDailyBonus(false);
  PlayerResult::SetTapCount(-12);
  PlayerStatus::SetRoute("MU");
  const struct {
    std::span<const StatusProperty> properties;
    const char* name;
    const char* text;
    const char* title;
  } listed[] = {
      {PlayerStatus::Properties(), "EnableDailyBonus", "False", "日替わり会話"},
      {PlayerStatus::Properties(), "ReadClearResult", "False", "診断結果(ゲームクリア)読了状態"},
      {PlayerStatus::Properties(), "TutorialLv", "8", "チュートリアル"},
      {PlayerStatus::Properties(), "Route", "MU", "ルート"},
      {PlayerStatus::Properties(), "SCENARIO_NO_LIST", "string[]", "SCENARIO_NO_LIST"},
      {PlayerResult::Properties(), "TapCount", "-12", "吹き出しタップ回数"},
      {PlayerResult::Properties(), "EndingCount", "0", "EndingCount"},
      {App::Settings::Properties(), "SaveDataID", "", "引き継ぎID"},
  };
  for (const auto& c : listed) {
    SCOPED_TRACE(c.name);
    const StatusProperty* property = FindProperty(c.properties, c.name);
    ASSERT_NE(property, nullptr);
    EXPECT_EQ(property->get(), c.text);
    EXPECT_EQ(property->DisplayTitle(), c.title);
  }

  const struct {
    std::span<const StatusProperty> properties;
    const char* name;
    const char* text;
    bool accepted;
    const char* readBack;
  } set[] = {
      {PlayerStatus::Properties(), "EnableDailyBonus", "TRUE", true, "True"},
      {PlayerStatus::Properties(), "EnableDailyBonus", "no", false, "True"},
      {PlayerStatus::Properties(), "ReadingBook", "+17", true, "17"},
      {PlayerStatus::Properties(), "ReadingBook", "3.5", false, "17"},
      {PlayerStatus::Properties(), "ReadingBook", "2147483648", false, "17"},
      {PlayerStatus::Properties(), "ReadingBook", "", false, "17"},
      {PlayerResult::Properties(), "LoginCount", "-2147483648", true, "-2147483648"},
      {PlayerResult::Properties(), "Ending", "IDSE", true, "IDSE"},
      {App::Settings::Properties(), "SaveDataID", "ab12 cd", true, "ab12 cd"},
  };
  for (const auto& c : set) {
    SCOPED_TRACE(std::string(c.name) + "=" + c.text);
    const StatusProperty* property = FindProperty(c.properties, c.name);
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
  auto saved = [](std::span<const StatusProperty> properties) {
    std::vector<std::string_view> names;
    for (const StatusProperty& property : properties) {
      if (!property.ReadOnly() && !property.hidden) {
        names.push_back(property.name);
      }
    }
    return names;
  };
  EXPECT_EQ(saved(PlayerStatus::Properties()),
            (std::vector<std::string_view>{"ScenarioNo", "TutorialLv", "Route", "Route3", "PromptReview",
                                           "EnableDailyBonus", "ReadingBook", "ReadingBookList", "ReadClearResult"}));
  EXPECT_EQ(saved(PlayerResult::Properties()),
            (std::vector<std::string_view>{"BookPageSum", "TapCount", "AdMovieCount", "Ending", "LoginCount",
                                           "EsTapCount", "EsTalkCount", "CatharsisLength"}));
}

}  // namespace
