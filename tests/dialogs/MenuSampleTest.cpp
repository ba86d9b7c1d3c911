// The menu sample played headless through real taps and the back key, drawn off screen as a
// window would show it: the menu with its page turn, the bonus dialogs, the news page from a
// site, and every dialog of the game in each language. The pictures are kept under
// build/test-output/screenshots/Menu to be looked at; every text shown must fit and have its
// glyphs.
#include "dialogs/SceneMenuSample.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "MenuSceneTest.h"
#include "core/AppConfig.h"
#include "core/BonusTime.h"
#include "core/EgoPoint.h"
#include "core/PlayerStatus.h"
#include "core/TimeManager.h"
#include "core/TovenikSettings.h"
#include "data/CounselingResult.h"
#include "dialogs/DialogEgo.h"
#include "dialogs/NewsView.h"
#include "engine/Time.h"
#include "engine/platform/Application.h"
#include "engine/ui/Image.h"
#include "support/LoopbackHttpServer.h"
#include "support/Screenshots.h"

namespace {

using namespace std::chrono_literals;
using testsupport::At;
using testsupport::Near;
using testsupport::Rgb;

constexpr Rgb PAPER{0xF3, 0xEE, 0xE4};

class MenuSampleTest : public dialogs_test::MenuSceneTest {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(app.OpenHeadless(&error)) << error;
    MenuSceneTest::SetUp();
  }
  engine::Picture Screenshot(const std::string& name) { return testsupport::Screenshot(engine, "Menu", name); }
  // The reading room of a player who has read a little and saved some EGO.
  void ReadingRoom() {
    EarnIncome();
    PlayerStatus::SetEgoPoint(*EgoPoint::CreateInstance("12.5 B"));
    LoadSample("探求");
  }

  engine::Application app{engine};
};

TEST_F(MenuSampleTest, APlayerOpensTheMenuTurnsAPageAndClosesItAllByTheBackKey) {
  ReadingRoom();
  const EgoPoint saved = PlayerStatus::EgoPoint();
  Tap(std::string(HEADER) + "Header1/MenuButton");
  ASSERT_TRUE(Showing("MenuDialog"));
  EXPECT_EQ(engine::Time::timeScale(), 0) << "the menu pauses the game";
  engine::Picture menu = Screenshot("01-menu");
  EXPECT_TRUE(Near(At(menu, 650, 1500), PAPER)) << "the menu's page at the right";

  // A page of the menu: the tutorial comes by the page turn.
  ASSERT_TRUE(engine::InputSimulator::Tap(std::string(DIALOGS) + "MenuDialog/MainPage/TutorialButton"));
  Step();
  EXPECT_GT(DialogObject("MenuDialog")->Find("InnerPage3")->GetComponent<engine::Image>()->color.a, 0);
  Screenshot("02-page-turn");
  Step(30);
  ASSERT_TRUE(Showing("TutorialDialog"));
  Screenshot("03-tutorial");
  ASSERT_TRUE(engine::InputSimulator::DragObject(std::string(DIALOGS) + "TutorialDialog/MainPage/Pages", {0, 700}, 12));
  Step(60);
  Screenshot("04-tutorial-read-on");

  // Back to the menu, then out of it, by the back key.
  Back();
  EXPECT_FALSE(Showing("TutorialDialog"));
  ASSERT_TRUE(Shows("MenuDialog", "MainPage"));
  Screenshot("05-menu-again");
  Back(0);
  StepUntilAllClosed();
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_EQ(PlayerStatus::EgoPoint(), saved) << "no time passed on the device";
  Screenshot("06-reading-room");

  // The credits, from the menu too.
  Tap(std::string(HEADER) + "Header1/MenuButton");
  Tap(std::string(DIALOGS) + "MenuDialog/MainPage/CreditsButton", 40);
  ASSERT_TRUE(Showing("CreditsDialog"));
  Screenshot("07-credits");
}

TEST_F(MenuSampleTest, TheBonusDialogs) {
  ReadingRoom();
  Tap("MenuSample/UICanvas/Body/ButterflyBonus");
  ASSERT_TRUE(Showing("BonusMovieDialog"));
  Screenshot("10-bonus-reading-room");
  TapInDialog("BonusMovieDialog", "探求/BookBonusButton");
  Step(3);
  ASSERT_TRUE(BonusTime::IsActive());
  Screenshot("11-bonus-time-header");

  LoadSample("エスの部屋");
  Tap("MenuSample/UICanvas/Body/ButterflyBonus");
  ASSERT_TRUE(Showing("BonusMovieDialog"));
  Screenshot("12-bonus-es-room");
  DialogObject("BonusMovieDialog")->GetComponent<DialogEgo>()->RewardForBonus("Temp", true);
  Step(30);
  ASSERT_TRUE(Showing("GetEgoDialog"));
  Screenshot("13-get-ego");
  DialogManager::CloseAllDialog();
  StepUntilAllClosed();

  Open("GetDailyBonusDialog");
  Screenshot("14-daily-bonus");
  TapInDialog("GetDailyBonusDialog", "GetButton");
  StepUntilAllClosed();

  // Two hours away: welcomed back with what the absence earned.
  TimeManager::Set(TimeManager::TYPE::LAST_EGO, TimeManager::Now() - TimeSpan::FromSeconds(7200));
  LoadSample("探求");
  Step(30);
  ASSERT_TRUE(Showing("ComebackDialog"));
  Screenshot("15-comeback");
}

// The news page from the news site: its text shown, a link of the site followed in the dialog,
// a link elsewhere opened in the browser; without a site, no news.
TEST_F(MenuSampleTest, TheNewsComesFromTheSiteAndItsLinksOpenInTheDialogOrTheBrowser) {
  std::vector<std::string> asked;
  testsupport::LoopbackHttpServer site([&](const testsupport::LoopbackHttpServer::Request& request) {
    asked.push_back(request.path);
    testsupport::LoopbackHttpServer::Response response;
    response.contentType = "text/html; charset=utf-8";
    if (request.path == "/newsjp/") {
      response.body = R"(<html><body><h1>お知らせ</h1>
        <p>本棚に新しい本が並びました。読書室の一番下まで、ゆっくり降りてみてください。</p>
        <ul><li><a href="2025/05.html">五月の更新について</a></li>
        <li><a href="https://example.org/ego">開発の記録（外部のページ）</a></li></ul>
        <p>いつも遊んでくださって、ありがとうございます。</p></body></html>)";
    } else {
      response.body = "<h2>五月の更新</h2><p>蝶が少しだけ、よく飛ぶようになりました。</p>";
    }
    return response;
  });
  AppConfig config = AppConfig::Data();
  config.buildInfo.NEWS_SITE_URL = "http://127.0.0.1:" + std::to_string(site.Port()) + "/";
  AppConfig::SetData(config);
  RecordOpenedAddresses();

  LoadSample();
  Open("NewsDialog", 2);
  auto* view = DialogObject("NewsDialog")->Find("NewsView")->GetComponent<NewsView>();
  StepUntil([&] { return view->status() != NewsView::Status::Loading; }, 600);
  ASSERT_EQ(view->status(), NewsView::Status::Shown);
  EXPECT_EQ(asked, std::vector<std::string>{"/newsjp/"});
  Step(20);
  Screenshot("20-news");
  ASSERT_EQ(view->links().size(), 2u);

  TapObject(*view->links()[1].first);
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/ego"});
  TapObject(*view->links()[0].first, 2);
  StepUntil([&] { return view->status() == NewsView::Status::Shown && asked.size() == 2; }, 600);
  EXPECT_EQ(asked.back(), "/newsjp/2025/05.html");
  Step(10);
  Screenshot("21-news-page");
  Back(0);
  StepUntilAllClosed();

  config.buildInfo.NEWS_SITE_URL.clear();
  AppConfig::SetData(config);
  Open("NewsDialog");
  EXPECT_EQ(view->status(), NewsView::Status::NoNews);
  EXPECT_EQ(Shown("NewsDialog", "NewsView/StatusText"), TextLocalization::Get("[UI]NewsDialog/NoNews"));
  Screenshot("22-no-news");
}

// Every dialog of the game as it opens, in each language: the texts fit, every character has
// a glyph, and the pictures are kept to be looked at.
class EveryDialogTest : public MenuSampleTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(EveryDialogTest, ShowsReadably) {
  TovenikSettings::Set言語(GetParam());
  EarnIncome();
  PlayerStatus::SetScenarioNo("1章-2");
  // A result of the sample's counseling to name (its texts are the story's, not written yet).
  CounselingResult::Set(SceneMenuSample::SAMPLE_COUNSELING, "理想家");
  TextLocalization::STRINGS_TABLE["[Es]診断1-1_型-理想家"] = TovenikSettings::言語Code() == "ja" ? "理想家" : "Idealist";
  LoadSample("探求");
  std::vector<std::string> dialogs;
  for (const auto& row : Find(std::string(LIST).substr(0, std::string(LIST).size() - 1))->children())
    dialogs.push_back(row->name());
  for (const std::string& dialog : dialogs) {
    SCOPED_TRACE(dialog);
    Open(dialog, 0);
    // The endings are looked at once their text has come.
    if (dialog.starts_with("EndingScreen")) {
      Step(60, 0.2);
    } else {
      Step(12, 0.05);
    }
    ASSERT_TRUE(Showing(dialog));
    Screenshot(TovenikSettings::言語Code() + "-" + dialog);
    // The ending leaves for the title, which this sample has none of; the others close.
    LoadSample("探求");
  }
  Tap(std::string(HEADER) + "Header1/ShareButton", 0);
  Step(12, 0.05);
  ASSERT_TRUE(Showing("ShareDialog"));
  Screenshot(TovenikSettings::言語Code() + "-ShareDialog");
  LoadSample("エスの部屋");
  Tap("MenuSample/UICanvas/Body/ButterflyBonus", 0);
  Step(12, 0.05);
  Screenshot(TovenikSettings::言語Code() + "-BonusMovieDialog-EsRoom");
}

INSTANTIATE_TEST_SUITE_P(Languages, EveryDialogTest, ::testing::Values("日本語", "英語", "韓国語"),
                         [](const auto& info) { return std::string(info.index == 0 ? "ja" : info.index == 1 ? "en" : "ko"); });

}  // namespace
