// The game's dialogs played in the menu sample through real taps: the bonuses they pay and the
// timers they set, the daily bonus over a local midnight, the menu's switches and page turn,
// the restart, the ending and the Sylvan dialog coming back with the app.
#include "dialogs/DialogEgo.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "MenuSceneTest.h"
#include "core/AppConfig.h"
#include "core/BonusTime.h"
#include "core/DeviceServices.h"
#include "core/EgoPoint.h"
#include "core/PlayerResult.h"
#include "core/PlayerStatus.h"
#include "core/SettingsStore.h"
#include "core/TimeManager.h"
#include "core/TovenikSettings.h"
#include "core/Utility.h"
#include "data/CounselingResult.h"
#include "data/ScenarioData.h"
#include "engine/Time.h"
#include "engine/intl/CompositeFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "scene/OnClickHandler.h"
#include "scene/SceneTransition.h"

namespace {

using namespace std::chrono_literals;
using dialogs_test::MenuSceneTest;
using engine::GameObject;
using Timer = TimeManager::TYPE;

// The amount b is within a hundredth of a, as amounts worked out in another order are.
void ExpectClose(const EgoPoint& a, const EgoPoint& b) {
  EXPECT_GE(a / b, 0.99f) << a.ToString() << " vs " << b.ToString();
  EXPECT_GE(b / a, 0.99f) << a.ToString() << " vs " << b.ToString();
}

class DialogEgoTest : public MenuSceneTest {
 protected:
  void TearDown() override {
    App::ScenarioData::SetRestartSceneLoader({});
    DeviceServices::Install(nullptr);
    MenuSceneTest::TearDown();
  }
  static bool HeaderShows(const std::string& part) {
    GameObject* object = Find(std::string(HEADER) + "Header1/" + part);
    return object != nullptr && object->activeInHierarchy();
  }
  static std::string HeaderText(const std::string& part) {
    return Find(std::string(HEADER) + "Header1/" + part)->GetComponent<engine::Text>()->text;
  }
  // A timer that was never set, as on a fresh install.
  static void Forget(Timer timer) { SettingsStore::Remove(TimeManager::GetKey(timer)); }
  static float AlphaOf(const std::string& dialog, const std::string& path) {
    return DialogObject(dialog)->Find(path, true)->GetComponent<engine::Image>()->color.a;
  }
};

TEST_F(DialogEgoTest, TheBookBonusStartsTheBonusTimeThatTriplesIncomeAndCountsDownInTheHeader) {
  const EgoPoint income = EarnIncome();
  LoadSample("探求");
  Tap("MenuSample/UICanvas/Body/ButterflyBonus");
  ASSERT_TRUE(Showing("BonusMovieDialog"));
  EXPECT_TRUE(Shows("BonusMovieDialog", "探求"));
  EXPECT_FALSE(Shows("BonusMovieDialog", "エスの部屋"));
  const std::string question = TextLocalization::NormalizePunctuation(TextLocalization::Get("[UI]BonusMovieDialog/Text1-2NoAd"));
  EXPECT_EQ(Shown("BonusMovieDialog", "Text2-1") + "\n" + Shown("BonusMovieDialog", "Text2-2"), question);
  EXPECT_FALSE(Shows("BonusMovieDialog", "Text1-1"));
  EXPECT_EQ(Shown("BonusMovieDialog", "探求/Text4"),
            TextLocalization::NormalizePunctuation(TextLocalization::Get("[UI]BonusMovieDialog/探求/Text4NoAd")));

  TapInDialog("BonusMovieDialog", "探求/BookBonusButton");
  EXPECT_FALSE(Showing("BonusMovieDialog"));
  EXPECT_TRUE(BonusTime::IsActive());
  EXPECT_EQ(PlayerResult::AdMovieCount(), 1);
  Step(3);
  EXPECT_TRUE(HeaderShows("BonusLabel"));
  EXPECT_FALSE(HeaderShows("NormalLabel"));
  EXPECT_EQ(HeaderText("BonusLabel/EgoUnit/BonusTimeText"), "10:00");
  EXPECT_EQ(PlayerStatus::EgoPerSecond(), income * 3.f);

  // A minute of bonus time pays three minutes of income, and the countdown follows.
  const EgoPoint before = PlayerStatus::EgoPoint();
  Pass(60s);
  Step(3);
  ExpectClose(PlayerStatus::EgoPoint() - before, income * 180.f);
  EXPECT_EQ(HeaderText("BonusLabel/EgoUnit/BonusTimeText"), "09:00");

  // Over after its ten minutes: the normal label and the normal income.
  Pass(541s);
  Step(3);
  EXPECT_FALSE(BonusTime::IsActive());
  EXPECT_TRUE(HeaderShows("NormalLabel"));
  EXPECT_FALSE(HeaderShows("BonusLabel"));
  EXPECT_EQ(PlayerStatus::EgoPerSecond(), income);
}

TEST_F(DialogEgoTest, TakingOrRefusingAnOfferMakesTheNextButterflyOfThatRoomWaitFifteenMinutes) {
  const EgoPoint income = EarnIncome();
  const struct Case {
    const char* scene;
    const char* button;
    bool bookWaits;
    bool esWaits;
    bool bonusTime;
    bool paysEgo;
  } cases[] = {
      {"探求", "BookBonusButton", true, false, true, false},
      {"探求", "NoPlayButton", true, false, false, false},
      {"エスの部屋", "EsBonusButton", false, true, false, true},
      {"エスの部屋", "NoPlayButton", false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " " + c.button);
    Forget(Timer::NEXT_BONUS_BOOK);
    Forget(Timer::NEXT_BONUS_ES);
    Forget(Timer::END_BONUS);
    LoadSample(c.scene);
    Tap("MenuSample/UICanvas/Body/ButterflyBonus");
    ASSERT_TRUE(Showing("BonusMovieDialog"));
    const std::string offered = Shows("BonusMovieDialog", "エスの部屋") ? Shown("BonusMovieDialog", "エスの部屋/EgoBanner/EgoText") : "";
    const EgoPoint before = PlayerStatus::EgoPoint();
    TapInDialog("BonusMovieDialog", std::string(c.scene) + "/" + c.button);
    EXPECT_FALSE(Showing("BonusMovieDialog"));

    EXPECT_EQ(BonusTime::IsActive(), c.bonusTime);
    for (auto [timer, waits] : {std::pair{Timer::NEXT_BONUS_BOOK, c.bookWaits}, std::pair{Timer::NEXT_BONUS_ES, c.esWaits}}) {
      if (waits) {
        EXPECT_EQ(TimeManager::GetGapTime(timer).ToMinutesSeconds(), "15:00");
      } else {
        EXPECT_EQ(TimeManager::Get(timer), TimeSpan::MaxValue()) << "untouched";
      }
    }
    if (c.paysEgo) {
      EXPECT_EQ(offered, (income * static_cast<float>(DialogEgo::ES_BONUS_SECONDS)).ToString());
      EXPECT_EQ(PlayerStatus::EgoPoint(), before + *EgoPoint::CreateInstance(offered)) << "exactly what was shown";
    } else {
      EXPECT_EQ(PlayerStatus::EgoPoint(), before);
    }
  }
  // The wait ends fifteen minutes after it began.
  Forget(Timer::NEXT_BONUS_BOOK);
  LoadSample("探求");
  Tap("MenuSample/UICanvas/Body/ButterflyBonus");
  TapInDialog("BonusMovieDialog", "探求/NoPlayButton");
  Pass(15min - 1s);
  Step(2);
  EXPECT_TRUE(TimeManager::IsInTime(Timer::NEXT_BONUS_BOOK));
  Pass(2s);
  Step(2);
  EXPECT_TRUE(TimeManager::IsOverTime(Timer::NEXT_BONUS_BOOK));
}

// The daily bonus of the epilogue is armed once per local day: at a start of the game or of a
// scene with a header after local midnight, whatever the date in UTC.
TEST_F(DialogEgoTest, TheDailyBonusPaysOncePerLocalDayAndIsArmedAgainAfterLocalMidnight) {
  PlayerStatus::SetScenarioNo("4章MU-1");
  // 23:50 in Tokyo is 14:50 in UTC; the local day ends ten minutes later, the UTC day does not.
  clock->SetUtc(std::chrono::sys_days{std::chrono::year{2025} / 3 / 1} + 14h + 50min);
  // A borrowed book is being read, so that the notice of Es's room follows the bonus alone.
  TimeManager::Reset(Timer::END_BOOK, TimeSpan::FromMinutes(8 * 60));
  const std::string notice = std::string(HEADER) + "NavigationBar/GlobalButtonエスの部屋/Notice";
  const EgoPoint base = *EgoPoint::CreateInstance("12.5 A");
  const int factor = App::Utility::GetIntParameter(DialogEgo::DAILY_BONUS_PARAMETER);
  ASSERT_GT(factor, 1);

  // The closing of a talk passes the amount in its exact stored form, a sample as display text.
  auto takeBonus = [&](std::string argument) {
    const EgoPoint before = PlayerStatus::EgoPoint();
    DialogManager::ShowDialog("GetDailyBonusDialog", {std::move(argument)});
    Step(20);
    EXPECT_EQ(Shown("GetDailyBonusDialog", "EgoBanner/EgoText"), (base * static_cast<float>(factor)).ToString());
    EXPECT_EQ(PlayerStatus::EgoPoint(), before + base * static_cast<float>(factor));
    EXPECT_FALSE(PlayerStatus::EnableDailyBonus());
    TapInDialog("GetDailyBonusDialog", "GetButton");
    EXPECT_EQ(PlayerStatus::EgoPoint(), before + base * static_cast<float>(factor)) << "closing pays nothing more";
  };

  LoadSample("エスの部屋");
  ASSERT_TRUE(PlayerStatus::EnableDailyBonus());
  EXPECT_TRUE(Find(notice)->activeSelf()) << "the bonus waits in Es's room";
  takeBonus(base.ToJson());
  Step(3);
  EXPECT_FALSE(Find(notice)->activeSelf());

  // Later the same evening: nothing new.
  Pass(5min);
  LoadSample("エスの部屋");
  EXPECT_FALSE(PlayerStatus::EnableDailyBonus());
  EXPECT_FALSE(Find(notice)->activeSelf());

  // Past local midnight, still the same day in UTC: a new day, a new bonus.
  Pass(10min);
  LoadSample("エスの部屋");
  EXPECT_TRUE(PlayerStatus::EnableDailyBonus());
  EXPECT_TRUE(Find(notice)->activeSelf());
  takeBonus(base.ToString());
}

TEST_F(DialogEgoTest, TheBonusOfEsRoomShownInTheGiftDialogIsPaidOnce) {
  const EgoPoint income = EarnIncome();
  LoadSample("エスの部屋");
  Tap("MenuSample/UICanvas/Body/ButterflyBonus");
  auto* offer = DialogObject("BonusMovieDialog")->GetComponent<DialogEgo>();
  const std::string shown = Shown("BonusMovieDialog", "エスの部屋/EgoBanner/EgoText");
  const EgoPoint before = PlayerStatus::EgoPoint();
  offer->RewardForBonus("Temp", true);
  Step(20);
  ASSERT_TRUE(Showing("GetEgoDialog"));
  EXPECT_EQ(Shown("GetEgoDialog", "EgoBanner/Text"), shown);
  EXPECT_EQ(PlayerStatus::EgoPoint(), before + *EgoPoint::CreateInstance(shown));
  TapInDialog("GetEgoDialog", "GetButton");
  EXPECT_FALSE(Showing("GetEgoDialog"));
  EXPECT_EQ(PlayerStatus::EgoPoint(), before + *EgoPoint::CreateInstance(shown)) << "closing pays nothing more";
  EXPECT_EQ(shown, (income * static_cast<float>(DialogEgo::ES_BONUS_SECONDS)).ToString());
}

TEST_F(DialogEgoTest, TheMenuSwitchesShowAndStoreTheMusicAndSoundSettings) {
  TovenikSettings::SetBGM(true);
  TovenikSettings::SetSE(false);
  LoadSample();
  Tap(std::string(HEADER) + "Header1/MenuButton");
  ASSERT_TRUE(Showing("MenuDialog"));
  auto toggle = [](const char* name) {
    return DialogObject("MenuDialog")->Find(std::string("MainPage/") + name, true)->GetComponent<engine::Toggle>();
  };
  EXPECT_TRUE(toggle("SwitchBGM")->isOn);
  EXPECT_FALSE(toggle("SwitchSE")->isOn);
  TapInDialog("MenuDialog", "MainPage/SwitchBGM");
  TapInDialog("MenuDialog", "MainPage/SwitchSE");
  EXPECT_FALSE(TovenikSettings::BGM());
  EXPECT_TRUE(TovenikSettings::SE());
  auto knobOn = [](const char* name) {
    return DialogObject("MenuDialog")->Find(std::string("MainPage/") + name + "/Switch/On", true)->GetComponent<engine::Image>()->enabled();
  };
  EXPECT_FALSE(knobOn("SwitchBGM"));
  EXPECT_TRUE(knobOn("SwitchSE"));
}

// From the menu the tutorial appears by the menu's page turn; alone it slides in.
TEST_F(DialogEgoTest, TheTutorialTurnsTheMenuPageOverTheMenuAndSlidesInAlone) {
  LoadSample();
  Tap(std::string(HEADER) + "Header1/MenuButton");
  ASSERT_TRUE(Showing("MenuDialog"));
  ASSERT_TRUE(engine::InputSimulator::Tap(std::string(DIALOGS) + "MenuDialog/MainPage/TutorialButton"));
  ASSERT_TRUE(Showing("TutorialDialog"));
  EXPECT_EQ(DialogObject("TutorialDialog")->transform().anchoredPosition().x, 0) << "no slide";
  EXPECT_EQ(DialogManager::Instance()->CanvasDialog()->children().back().get(), DialogObject("MenuDialog"))
      << "the menu turns its page on top";

  // Each frame's state of the turn: whether the main page shows, and the two pages' opacity.
  struct State {
    bool main;
    float page3, page2;
    bool operator==(const State&) const = default;
  };
  std::vector<std::pair<State, int>> turn;
  for (int frame = 0; frame < 20; ++frame) {
    Step();
    const State now{Shows("MenuDialog", "MainPage"), AlphaOf("MenuDialog", "InnerPage3"), AlphaOf("MenuDialog", "InnerPage2")};
    if (turn.empty() || !(turn.back().first == now)) {
      turn.push_back({now, 1});
    } else {
      ++turn.back().second;
    }
  }
  ASSERT_EQ(turn.size(), 3u);
  EXPECT_EQ(turn[0].first, (State{false, DialogEgo::WAIT_PAGE_ALPHA, 0}));
  EXPECT_EQ(turn[1].first, (State{false, 0, 1}));
  EXPECT_EQ(turn[2].first, (State{false, 0, 0}));
  for (int step : {0, 1}) EXPECT_NEAR(turn[step].second * FRAME, DialogEgo::WAIT_PAGE_TIME, FRAME + 1e-9);
  EXPECT_TRUE(Shows("TutorialDialog", "MainPage/BackButton"));
  EXPECT_FALSE(Shows("TutorialDialog", "MainPage/CloseButton"));

  // Back to the menu, and the menu closed.
  Back();
  EXPECT_FALSE(Showing("TutorialDialog"));
  EXPECT_TRUE(Shows("MenuDialog", "MainPage"));
  // The menu slides out, then fades.
  Back(0);
  StepUntilAllClosed();

  // Alone, from the list: it slides in from the right and closes with its own button.
  ASSERT_TRUE(engine::InputSimulator::Tap(std::string(LIST) + "TutorialDialog"));
  ASSERT_TRUE(Showing("TutorialDialog"));
  EXPECT_GT(DialogObject("TutorialDialog")->transform().anchoredPosition().x, 100);
  Step(30);
  EXPECT_EQ(DialogObject("TutorialDialog")->transform().anchoredPosition().x, 0);
  EXPECT_TRUE(Shows("TutorialDialog", "MainPage/CloseButton"));
  EXPECT_FALSE(Shows("TutorialDialog", "MainPage/BackButton"));
  Back(0);
  StepUntilAllClosed();
}

TEST_F(DialogEgoTest, TheRestartHatchesTheEggThenRestartsTheStoryAndTheChapterEndOpensTheDoorThenCloses) {
  std::vector<std::string> loaded;
  App::ScenarioData::SetRestartSceneLoader([&](std::string_view scene, float) { loaded.emplace_back(scene); });
  PlayerStatus::SetEgoPoint(*EgoPoint::CreateInstance("3 B"));
  LoadSample();
  Open("RestartDialogID");
  EXPECT_TRUE(Shows("RestartDialogID", "Icon1"));
  EXPECT_FALSE(Shows("RestartDialogID", "Icon2"));
  EXPECT_NE(DialogObject("RestartDialogID")->Find("FlavorText")->transform().localEulerAngles().z, 0) << "tilted";
  TapInDialog("RestartDialogID", "RestartButton", 6);
  EXPECT_FALSE(Shows("RestartDialogID", "Icon1"));
  EXPECT_TRUE(Shows("RestartDialogID", "Icon2"));
  EXPECT_TRUE(loaded.empty()) << "the egg hatches first";
  Step(30);
  EXPECT_EQ(loaded, std::vector<std::string>{"探求"});
  EXPECT_TRUE(PlayerStatus::EgoPoint().IsZero());

  LoadSample();
  Open("ChapterEndDialog");
  TapInDialog("ChapterEndDialog", "StartChapterEndButton", 6);
  EXPECT_TRUE(Shows("ChapterEndDialog", "Icon2"));
  EXPECT_TRUE(Showing("ChapterEndDialog"));
  Step(60);
  EXPECT_FALSE(Showing("ChapterEndDialog"));
}

TEST_F(DialogEgoTest, TheEndingScreenShowsItsMirrorsAndTextOnTimeAndLeavesForTheTitleBehindBlack) {
  LoadSample();
  DialogManager::ShowDialog("EndingScreenSE");
  // Coarse frames: the ending takes a quarter of a minute.
  auto at = [&](double seconds) {
    StepUntil([&] { return engine::Time::realtimeSinceStartup() >= seconds; }, 400, 0.05);
  };
  const double opened = engine::Time::realtimeSinceStartup();
  Step();
  EXPECT_FALSE(DialogManager::Instance()->FilterGroup()->GetComponentInChildren<engine::Image>(true)->enabled())
      << "the ending covers the dim filter";
  // Each step may come a frame late.
  at(opened + 4.8);
  EXPECT_FALSE(Shows("EndingScreenSE", "Mirror1"));
  at(opened + 5.2);
  EXPECT_TRUE(Shows("EndingScreenSE", "Mirror1"));
  at(opened + 7.8);
  EXPECT_FALSE(Shows("EndingScreenSE", "Mirror2"));
  at(opened + 8.8);
  EXPECT_TRUE(Shows("EndingScreenSE", "Mirror2"));
  EXPECT_FLOAT_EQ(AlphaOf("EndingScreenSE", "Mirror1"), 0);
  EXPECT_FLOAT_EQ(AlphaOf("EndingScreenSE", "Mirror2"), 1);
  EXPECT_FALSE(Shows("EndingScreenSE", "EndingText"));
  at(opened + 11.3);
  EXPECT_TRUE(Shows("EndingScreenSE", "EndingText"));
  EXPECT_TRUE(SceneTransition::TransitionScreen() == nullptr || !SceneTransition::TransitionScreen()->activeSelf());
  at(opened + 16.4);
  ASSERT_NE(SceneTransition::TransitionScreen(), nullptr);
  EXPECT_TRUE(SceneTransition::TransitionScreen()->activeSelf()) << "the black curtain closes";
}

TEST_F(DialogEgoTest, SylvanComingBackInstalledTurnsTheLockIntoTheStartOfItsTalk) {
  struct Sibling : DeviceServices {
    bool installed = false;
    bool IsInstalled(std::string_view appName) const override { return installed && appName == "LATTICE"; }
  };
  auto sibling = std::make_shared<Sibling>();
  DeviceServices::Install(sibling);
  LoadSample();
  Open("SylvanLockDialog");
  engine.RaiseApplicationPause(true);
  engine.RaiseApplicationPause(false);
  Step(20);
  EXPECT_TRUE(Showing("SylvanLockDialog")) << "still not installed";

  sibling->installed = true;
  engine.RaiseApplicationPause(true);
  engine.RaiseApplicationPause(false);
  Step(20);
  EXPECT_FALSE(Showing("SylvanLockDialog"));
  ASSERT_TRUE(Showing("SylvanStartDialog"));
  TovenikSettings::Set言語("英語");
  DialogManager::ShowDialog("SylvanStartDialog");
  EXPECT_TRUE(Shows("SylvanStartDialog", "FlavorText_en"));
  EXPECT_FALSE(Shows("SylvanStartDialog", "FlavorText1_ja"));
}

TEST_F(DialogEgoTest, TheShareDialogHasEsWithARemarkUnlessSheIsAway) {
  const struct {
    const char* scenario;
    bool es;
  } cases[] = {{"1章-2", true}, {"4章ID-1", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scenario);
    PlayerStatus::SetScenarioNo(c.scenario);
    LoadSample();
    DialogManager::ShowDialog("ShareDialog", {std::string("message"), std::string()});
    Step(20);
    EXPECT_EQ(Shows("ShareDialog", "Es"), c.es);
    EXPECT_FLOAT_EQ(DialogObject("ShareDialog")->Find("Background")->GetComponent<engine::Image>()->fillAmount,
                    c.es ? 1.f : DialogEgo::FILL_WITHOUT_ES);
    EXPECT_EQ(DialogObject("ShareDialog")->Find("ShareButton")->transform().anchoredPosition().y,
              c.es ? DialogEgo::SHARE_Y_ES : DialogEgo::SHARE_Y_ALONE);
    if (c.es) {
      const std::string key = DialogObject("ShareDialog")->Find("Es/Fukidasi/Text")->GetComponent<TextLocalization>()->GetKey();
      EXPECT_TRUE(key.starts_with("[EsTalk]SNSシェア-")) << key;
      EXPECT_EQ(Shown("ShareDialog", "Es/Fukidasi/Text"), TextLocalization::NormalizePunctuation(TextLocalization::Get(key)));
    }
  }
}

TEST_F(DialogEgoTest, TheSkipDialogNamesTheTypeOfTheStoredResult) {
  CounselingResult::Set(SceneMenuSample::SAMPLE_COUNSELING, "理想家");
  TextLocalization::STRINGS_TABLE["[Es]診断1-1_型-理想家"] = "理想を追う人";
  LoadSample();
  Open("SkipCounselingDialog");
  EXPECT_EQ(Shown("SkipCounselingDialog", "ResultText"),
            engine::CompositeFormat::Format(TextLocalization::NormalizePunctuation(TextLocalization::Get("[UI]SkipCounselingDialog/ResultText")),
                                            "理想を追う人"));
  TapInDialog("SkipCounselingDialog", "SkipButton");
  EXPECT_FALSE(Showing("SkipCounselingDialog"));
}

// Dialogs whose layouts other scenes bring (the rank-up, the gift, the toast): made here in code
// with the parts the class relies on.
class DialogsOfOtherScenesTest : public DialogEgoTest {
 protected:
  static GameObject* Part(GameObject* parent, const std::string& name, engine::Vec2 position) {
    GameObject* object = GameObject::Create(name, parent);
    engine::RectLayout rect;
    rect.anchoredPosition = position;
    object->transform().AddRect(rect);
    return object;
  }
  // A dialog of that name under the dialog canvas, hidden as the manager keeps them.
  static GameObject* MakeDialog(const std::string& name) {
    GameObject* dialog = Part(DialogManager::Instance()->CanvasDialog(), name, {0, 0});
    dialog->SetActive(false);
    dialog->AddComponent<DialogEgo>();
    return dialog;
  }
  static GameObject* MakeButton(GameObject* parent, const std::string& name, engine::Vec2 position) {
    GameObject* button = Part(parent, name, position);
    button->AddComponent<engine::Image>();
    button->AddComponent<engine::Button>();
    button->AddComponent<OnClickHandler>();
    return button;
  }
};

TEST_F(DialogsOfOtherScenesTest, TheRankUpAndGiftDialogsHoldTheirCloseButtonBackAndTheToastClosesItself) {
  LoadSample();
  for (const char* label : {"RankupLabel", "PrizeLabel"}) {
    const std::string name = std::string(label) == "RankupLabel" ? "RankupDialog" : "GetPrizeDialog";
    SCOPED_TRACE(name);
    GameObject* dialog = MakeDialog(name);
    GameObject* shown = Part(dialog, label, {0, 0});
    Part(dialog, std::string(label) + "PosNoAd", {0, 300});
    GameObject* close = MakeButton(dialog, "CloseButton", {0, 0});
    Part(dialog, "CloseButtonPosNoAd", {0, -500});
    DialogManager::ShowDialog(name);
    Step();
    EXPECT_FALSE(close->activeSelf()) << "held back";
    EXPECT_EQ(shown->transform().position().y, dialog->Find(std::string(label) + "PosNoAd")->transform().position().y);
    EXPECT_EQ(close->transform().position().y, dialog->Find("CloseButtonPosNoAd")->transform().position().y);
    Step(static_cast<int>(DialogEgo::CLOSE_DELAY_SECONDS / FRAME) - 6);
    EXPECT_FALSE(close->activeSelf());
    Step(10);
    EXPECT_TRUE(close->activeSelf());
    TapObject(*close);
    StepUntilAllClosed();
  }
  MakeDialog("CopyToast");
  DialogManager::ShowDialog("CopyToast");
  Step(static_cast<int>(DialogEgo::TOAST_SECONDS / FRAME) - 6);
  EXPECT_TRUE(Showing("CopyToast"));
  StepUntilAllClosed();
}

TEST_F(DialogsOfOtherScenesTest, TheGetEgoButtonPaysWhatItsDialogShowsAndDialogsHideWhatIsStillBeta) {
  LoadSample();
  GameObject* unfinished = Part(Find("MenuSample/UICanvas"), "Unfinished", {0, 0});
  unfinished->SetTag(std::string(DialogEgo::BETA_TAG));
  GameObject* dialog = MakeDialog("GiftDialog");
  GameObject* amount = Part(Part(dialog, "EgoBanner", {0, 0}), "EgoText", {0, 0});
  amount->AddComponent<engine::Text>();
  amount->AddComponent<TextLocalization>()->FontKey = "Number";
  MakeButton(dialog, "GetEgoButton", {0, -400});
  const EgoPoint before = PlayerStatus::EgoPoint();
  DialogManager::ShowDialog("GiftDialog");
  amount->GetComponent<TextLocalization>()->SetText("2.50 A");
  Step(20);
  EXPECT_FALSE(unfinished->activeSelf());
  TapInDialog("GiftDialog", "GetEgoButton");
  EXPECT_EQ(PlayerStatus::EgoPoint(), before + *EgoPoint::CreateInstance("2.5 A"));
  EXPECT_FALSE(PlayerStatus::EnableDailyBonus());
  EXPECT_FALSE(Showing("GiftDialog"));
}

// Closing the review dialog asks for the review; its button therefore asks once, not twice.
TEST_F(DialogEgoTest, TheReviewButtonAsksForTheReviewOnce) {
  AppConfig config = AppConfig::Data();
  config.buildInfo.STORE_PAGE_URL = "https://store.example/{0}";
  AppConfig::SetData(config);
  RecordOpenedAddresses();
  LoadSample();
  Open("ReviewDialog");
  TapInDialog("ReviewDialog", "RequestReviewButton");
  EXPECT_FALSE(Showing("ReviewDialog"));
  EXPECT_EQ(opened, std::vector<std::string>{"https://store.example/" + config.buildInfo.APP_BUNDLE_ID});
}

}  // namespace
