// The title played headless through real taps: a first start and a stored game, the support
// ID, the news notice against a loopback news site, the language and the transfer buttons.
// Pictures of each step are kept under build/test-output/screenshots/Title.
#include "menus/SceneTitle.h"

#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "MenuSceneTest.h"
#include "core/AppConfig.h"
#include "core/PlayerResult.h"
#include "core/PlayerStatus.h"
#include "core/SettingsStore.h"
#include "core/TovenikSettings.h"
#include "core/Utility.h"
#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/platform/Clipboard.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "scene/DialogManager.h"
#include "services/AnalyticsManager.h"
#include "support/LoopbackHttpServer.h"

namespace {

using testsupport::LoopbackHttpServer;

constexpr const char* ROOT = "タイトル";
constexpr const char* START = "タイトル/UICanvas/StartScreen";
constexpr const char* BUTTONS = "タイトル/UICanvas/ButtonGroup/";
constexpr const char* NOTICE = "タイトル/UICanvas/ButtonGroup/NewsButton/NewsNoticeButterfly";
constexpr const char* DIALOGS = "タイトル/DialogManager/DialogCanvas/";
// The title is ready well within this: the logo takes 1.6 s, the prompt's fade 0.5 s.
constexpr int OPENING_FRAMES = 180;

class TitleSceneTest : public menus_test::MenuSceneTest {
 protected:
  std::string Folder() const override { return "Title"; }

  // The support ID comes from the analytics service, as in the game.
  void SetUp() override {
    MenuSceneTest::SetUp();
    AnalyticsManager::Install();
  }
  void TearDown() override {
    App::Utility::SetAnalyticsSender(nullptr);
    App::Utility::SetCustomEventSender(nullptr);
    App::Utility::SetUserIDSource(nullptr);
    MenuSceneTest::TearDown();
  }

  // Loads the title and steps until the player may start.
  SceneTitle& OpenTitle() {
    OpenScene(ROOT);
    auto* title = At(ROOT)->GetComponent<SceneTitle>();
    StepUntil([title] { return title->IsReady(); }, OPENING_FRAMES);
    return *title;
  }
  // Points the news site at the server.
  static void UseNewsSite(const LoopbackHttpServer& server) {
    AppConfig config = AppConfig::Data();
    config.buildInfo.NEWS_SITE_URL = server.Url("/");
    AppConfig::SetData(config);
  }
  // Steps frames until the condition holds or `limit` of wall time has passed, for what
  // depends on a real network call.
  bool StepForRealTime(const std::function<bool()>& done, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }
  // A tap on the start screen leaves for the reading room; in a build without it yet, its load
  // is seen failing by name.
  void ExpectTheReadingRoomIsEntered(const engine::LogCapture& log) {
    const std::string room(SceneTitle::NEXT_SCENE);
    if (engine::Assets::Exists("scenes/" + room + ".json")) {
      StepUntil([this, &room] { return engine.scenes().ActiveScene().name() == room; }, 180);
    } else {
      StepUntil([&log, &room] { return log.Contains("Scene '" + room + "' could not be loaded"); }, 180);
    }
  }
};

TEST_F(TitleSceneTest, AFirstStartBeginsANewGameAtTheFirstScenarioWithoutAskingForNews) {
  LoopbackHttpServer news([](const LoopbackHttpServer::Request&) { return LoopbackHttpServer::Response{200, "9"}; });
  UseNewsSite(news);
  ASSERT_FALSE(SettingsStore::Contains(PlayerStatus::SCENARIO_NO_KEY));

  SceneTitle& title = OpenTitle();
  EXPECT_TRUE(Shown(std::string(BUTTONS) + "NewsButton"));
  EXPECT_FALSE(Shown("タイトル/UICanvas/LoadingMessage"));
  EXPECT_EQ(TextOf("タイトル/UICanvas/Header/VersionText"), "ver. " + AppConfig::Data().releaseInfo.APP_VERSION);
  Screenshot("01-first-start-ja");
  Step(60);
  EXPECT_TRUE(news.Requests().empty()) << "no game, no news";
  EXPECT_FALSE(Shown(NOTICE));
  EXPECT_EQ(title.latestNewsNo(), 0);

  engine::LogCapture log;
  Tap(START, 1);
  EXPECT_EQ(SettingsStore::ReadInt(PlayerStatus::TUTORIAL_LV_KEY, -1), 0);
  EXPECT_EQ(SettingsStore::ReadText(PlayerStatus::SCENARIO_NO_KEY), PlayerStatus::SCENARIO_NO_LIST().front());
  ExpectTheReadingRoomIsEntered(log);
}

TEST_F(TitleSceneTest, AStoredGameGoesOnAsItWasAndItsPlayerIsAskedForAReviewAfterTheLastEnding) {
  PlayerStatus::SetScenarioNo("2章-1");
  PlayerStatus::SetTutorialLv(8);
  PlayerStatus::SetEgoPoint(*EgoPoint::CreateInstance("5A"));
  PlayerResult::SetEnding("IDSEMU");

  OpenTitle();
  EXPECT_EQ(PlayerStatus::PromptReview(), "MUクリア,");
  // The review is asked for in its dialog, which the player closes before starting.
  const std::string review = std::string(ROOT) + "/DialogManager/DialogCanvas/ReviewDialog";
  ASSERT_NE(engine::InputSimulator::FindPath(review), nullptr);
  Tap(review + "/CloseButton", 40);
  engine::LogCapture log;
  Tap(START, 1);
  EXPECT_EQ(PlayerStatus::ScenarioNo(), "2章-1");
  EXPECT_EQ(PlayerStatus::TutorialLv(), 8);
  EXPECT_EQ(PlayerStatus::EgoPoint().ToString(), "5.00 A");
  ExpectTheReadingRoomIsEntered(log);

  // The review is asked for once, however often the title is seen.
  OpenTitle();
  EXPECT_EQ(PlayerStatus::PromptReview(), "MUクリア,");
}

TEST_F(TitleSceneTest, TheSupportIdIsCopiedReportedAndToastedAndStaysTheSame) {
  std::vector<std::string> reported;
  App::Utility::SetAnalyticsSender([&reported](std::string_view e1, std::string_view e2, std::string_view e3,
                                               std::string_view ssid) {
    reported.push_back(std::string(e1) + "|" + std::string(e2) + "|" + std::string(e3) + "|" + std::string(ssid));
  });
  AppConfig config = AppConfig::Data();
  config.gasInfo.SSID_SUPPORT = "support-sheet";
  AppConfig::SetData(config);

  OpenTitle();
  const std::string id = SettingsStore::ReadText(App::Utility::USER_ID_KEY);
  EXPECT_TRUE(std::regex_match(id, std::regex("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}"))) << id;
  EXPECT_EQ(TextOf("タイトル/UICanvas/Header/UserIDText"), "Support ID : " + id);

  auto* toast = At("タイトル/UICanvas/Header/CopyToast")->GetComponent<engine::CanvasGroup>();
  EXPECT_EQ(toast->alpha, 0);
  Tap("タイトル/UICanvas/Header/UserIDText");
  EXPECT_EQ(engine::Clipboard::GetText(), id);
  EXPECT_EQ(reported, std::vector<std::string>{"|||support-sheet"});
  EXPECT_EQ(LocalizedAt("タイトル/UICanvas/Header/CopyToast/CopyText").PriorKey, "[UI]CopyTextSupport");
  EXPECT_EQ(TextOf("タイトル/UICanvas/Header/CopyToast/CopyText"), TextLocalization::Get("[UI]CopyTextSupport"));
  EXPECT_EQ(toast->alpha, 1) << "shown 0.5 s after the tap";
  Screenshot("02-support-id-copied");
  EXPECT_EQ(engine.scenes().ActiveScene().name(), ROOT) << "a tap on the ID does not start the game";
  Step(150);
  EXPECT_EQ(toast->alpha, 0) << "gone 3 s after the tap";

  OpenScene(ROOT);
  Step(60);
  EXPECT_EQ(TextOf("タイトル/UICanvas/Header/UserIDText"), "Support ID : " + id);
}

// The news notice against a news site that answers with a number, that has no number file,
// and that never answers. The title opens in its normal time whatever the site does.
TEST_F(TitleSceneTest, TheNewsNoticeShowsForUnseenNewsAndNothingElseEverHoldsTheTitleUp) {
  struct Case {
    const char* name;
    LoopbackHttpServer::Response answer;
    bool notice;
    const char* logged;
  } cases[] = {
      {"unseen news", {200, "6\n"}, true, nullptr},
      {"no number file", {404, "not found"}, false, "Status"},
      {"no answer", {200, "7", "text/plain", std::chrono::seconds(30)}, false, "Timeout"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoopbackHttpServer news([&c](const LoopbackHttpServer::Request&) { return c.answer; });
    UseNewsSite(news);
    PlayerStatus::SetScenarioNo("1章-2");
    SettingsStore::WriteInt(SceneTitle::SHOWN_NEWS_NO_KEY, 5);
    engine::LogCapture log;

    SceneTitle& title = OpenTitle();
    if (c.logged != nullptr) {
      EXPECT_TRUE(StepForRealTime([&log, &c] { return log.Contains(c.logged); }, std::chrono::seconds(8)));
      EXPECT_TRUE(log.Contains("SceneTitle: no news number from " + news.Url("/newsjp/update_check.txt")));
      EXPECT_FALSE(Shown(NOTICE));
      continue;
    }
    ASSERT_TRUE(StepForRealTime([] { return Shown(NOTICE); }, std::chrono::seconds(5)));
    ASSERT_EQ(news.Requests().size(), 1u);
    EXPECT_EQ(news.Requests()[0].path, "/newsjp/update_check.txt");
    EXPECT_EQ(title.latestNewsNo(), 6);
    Screenshot("03-news-notice");
    Tap(std::string(BUTTONS) + "NewsButton");
    EXPECT_EQ(SettingsStore::ReadInt(SceneTitle::SHOWN_NEWS_NO_KEY), 6);
    EXPECT_FALSE(Shown(NOTICE));
  }
}

TEST_F(TitleSceneTest, TheLanguageDialogSwitchesTheTitleToAnotherLanguage) {
  OpenTitle();
  Tap(std::string(BUTTONS) + "LanguageSettingButton");
  const std::string dialog = std::string(DIALOGS) + "LanguageSettingDialog";
  ASSERT_TRUE(Shown(dialog));
  EXPECT_EQ(TextOf(dialog + "/Panel/TitleText"), "言語の設定");
  Screenshot("04-language-dialog");

  Tap(dialog + "/Panel/Languages/英語");
  EXPECT_EQ(TovenikSettings::言語(), "英語");
  EXPECT_EQ(TextOf(dialog + "/Panel/TitleText"), "Language");
  EXPECT_EQ(TextOf(std::string(BUTTONS) + "NewsButton/Text"), "News");
  EXPECT_EQ(At("タイトル/UICanvas/TitleLogo")->GetComponent<engine::Image>()->sprite, "atlas:英語差分/TitleLogo");
  EXPECT_EQ(At("タイトル/UICanvas/StartMessage/Message")->GetComponent<engine::Image>()->sprite,
            "atlas:英語差分/StartMessage");
  Screenshot("05-language-chosen");
  Tap(dialog + "/Panel/CloseButton");
  EXPECT_FALSE(DialogManager::IsShowing());
}

// The title as a player sees it in each language of the build.
TEST_F(TitleSceneTest, TheTitleInEveryLanguage) {
  for (const std::string& language : AppConfig::Data().buildInfo.LANG_LIST) {
    TovenikSettings::Set言語(language);
    OpenTitle();
    EXPECT_EQ(At("タイトル/UICanvas/TitleLogo")->GetComponent<engine::Image>()->sprite,
              "atlas:" + language + "差分/TitleLogo");
    Screenshot("06-title-" + TovenikSettings::言語Code());
  }
}

TEST_F(TitleSceneTest, TheTransferButtonOpensTheTransfer) {
  OpenTitle();
  Tap(std::string(BUTTONS) + "MoveDataButton");
  ASSERT_TRUE(Shown(DIALOGS + std::string(SceneTitle::MOVE_DATA_DIALOG)));
  Screenshot("07-transfer");
}

}  // namespace
