// The scene base in the shipped frame sample scene: the credit of an absence, the credit of
// every step, the header with its bonus label, the back key and the buttons every scene shares.
#include "scene/SceneBase.h"

#include <gtest/gtest.h>

#include "GameSceneTest.h"
#include "core/BonusTime.h"
#include "core/EgoPoint.h"
#include "core/PlayerStatus.h"
#include "core/TovenikEvent.h"
#include "data/BookLevel.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/input/InputSimulator.h"
#include "engine/platform/Picture.h"
#include "scene/DialogManager.h"
#include "scene/SceneTransition.h"
#include "services/AppUtilShare.h"

namespace {

using engine::GameObject;
using engine::InputSimulator;
using namespace std::chrono_literals;

constexpr const char* HEADER = "FrameSample/UICanvas/UI_Header/Header1/";

class SceneBaseTest : public scene_test::GameSceneTest {
 protected:
  // Income of a few pages read in the first book.
  static EgoPoint EarnIncome() {
    BookLevel::Set("1", 3);
    App::Data::UpdateEgoPerSecond();
    return PlayerStatus::EgoPerSecond();
  }
  // The game was last credited that long ago.
  static void LastCreditedAgo(double seconds) {
    TimeManager::Set(TimeManager::TYPE::LAST_EGO, TimeManager::Now() - TimeSpan::FromSeconds(seconds));
  }
  static std::string Shown(const std::string& path) {
    return InputSimulator::FindPath(path)->GetComponent<TextLocalization>()->PriorText;
  }
  static bool Active(const std::string& path) {
    GameObject* object = InputSimulator::FindPath(path);
    return object != nullptr && object->activeInHierarchy();
  }
  static GameObject* DialogObject(const char* name) {
    return DialogManager::Instance()->CanvasDialog()->Find(name, true);
  }
  static bool Showing(const char* name) {
    GameObject* dialog = DialogObject(name);
    return dialog != nullptr && dialog->activeSelf();
  }
};

TEST_F(SceneBaseTest, AnAbsenceOfTenHoursCreditsSixAndWelcomesThePlayerBackWithTheAmount) {
  const EgoPoint income = EarnIncome();
  ASSERT_FALSE(income.IsZero());
  LastCreditedAgo(10 * 3600);
  LoadScene("FrameSample");
  Step();
  const EgoPoint credit = income * 21600.f;
  EXPECT_EQ(PlayerStatus::EgoPoint(), credit);
  ASSERT_TRUE(Showing("ComebackDialog"));
  EXPECT_EQ(DialogObject("ComebackDialog")->Find("EgoBanner/Text")->GetComponent<TextLocalization>()->PriorText,
            credit.ToString());
  EXPECT_EQ(engine::Time::timeScale(), 0) << "the welcome pauses the game";
  EXPECT_EQ(Shown(std::string(HEADER) + "EgoCount"), credit.ToString(TextLocalization::Get("[UI]UI_Header/EgoCount")));
}

TEST_F(SceneBaseTest, ShortAbsencesAreCreditedSilentlyAndNoIncomeCreditsNothing) {
  struct Case {
    const char* what;
    bool income;
    double away;
    float creditedSeconds;
  } cases[] = {
      {"thirty seconds away", true, 30, 30},
      {"just under a minute away", true, 59.5, 59.5f},
      {"no income, ten hours away", false, 36000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerStatus::SetEgoPoint(EgoPoint());
    BookLevel::Set("1", BookLevel::NOT_BORROWED);
    App::Data::UpdateEgoPerSecond();
    const EgoPoint income = c.income ? EarnIncome() : EgoPoint();
    LastCreditedAgo(c.away);
    LoadScene("FrameSample");
    Step();
    EXPECT_EQ(PlayerStatus::EgoPoint(), income * c.creditedSeconds);
    EXPECT_FALSE(DialogManager::IsShowing());
    EXPECT_NEAR((TimeManager::Now() - TimeManager::Get(TimeManager::TYPE::LAST_EGO)).TotalSeconds(), 0, 1e-6)
        << "the absence is used up either way";
  }
}

// Every fixed step credits the time since the last one; a dialog's pause stops the steps, and
// the first step after it credits the whole span.
TEST_F(SceneBaseTest, StepsCreditTheTimeThatPassedAlsoAcrossADialog) {
  const EgoPoint income = EarnIncome();
  LoadScene("FrameSample");
  Step();
  PlayerStatus::SetEgoPoint(EgoPoint());
  Pass(2s);
  Step();
  EXPECT_EQ(PlayerStatus::EgoPoint(), income * 2.f);
  DialogManager::ShowDialog("SampleDialog");
  Pass(5s);
  Step(10);
  EXPECT_EQ(PlayerStatus::EgoPoint(), income * 2.f) << "no steps while the dialog is open";
  DialogManager::CloseDialog("SampleDialog");
  Step(30);
  EXPECT_EQ(PlayerStatus::EgoPoint(), income * 2.f + income * 5.f);
}

TEST_F(SceneBaseTest, TheBonusTimeShowsItsLabelAndCountdownAndTriplesTheIncomeShown) {
  const EgoPoint income = EarnIncome();
  LoadScene("FrameSample");
  Step();
  const std::string pattern = TextLocalization::Get("[UI]UI_Header/EgoPerSecond");
  EXPECT_TRUE(Active(std::string(HEADER) + "NormalLabel"));
  EXPECT_FALSE(Active(std::string(HEADER) + "BonusLabel"));
  EXPECT_FALSE(SceneBase::IsInBonus());

  BonusTime::SetBonus();
  Step();
  EXPECT_TRUE(SceneBase::IsInBonus());
  EXPECT_FALSE(Active(std::string(HEADER) + "NormalLabel"));
  EXPECT_TRUE(Active(std::string(HEADER) + "BonusLabel"));
  EXPECT_EQ(Shown(std::string(HEADER) + "BonusLabel/EgoUnit/BonusTimeText"), "10:00");
  EXPECT_EQ(Shown(std::string(HEADER) + "EgoPerSecond"), (income * 3.f).ToString(pattern));

  Pass(1500ms);
  Step();
  EXPECT_EQ(Shown(std::string(HEADER) + "BonusLabel/EgoUnit/BonusTimeText"), "09:59");

  Pass(600s);
  Step();
  EXPECT_FALSE(SceneBase::IsInBonus());
  EXPECT_TRUE(Active(std::string(HEADER) + "NormalLabel"));
  EXPECT_EQ(Shown(std::string(HEADER) + "EgoPerSecond"), income.ToString(pattern));
}

TEST_F(SceneBaseTest, TheNavigationButtonOfTheSceneItselfIsHandledButLoadsNothing) {
  LoadScene("FrameSample");
  Step();
  auto* controller = InputSimulator::FindPath("FrameSample")->GetComponent<SceneBase>();
  GameObject* self = GameObject::Create("GlobalButtonFrameSample");
  EXPECT_TRUE(controller->OnClick(self));
  Step(90);
  EXPECT_EQ(SceneTransition::TransitionScreen(), nullptr) << "no curtain, no load";
  EXPECT_EQ(InputSimulator::FindPath("FrameSample")->GetComponent<SceneBase>(), controller);

  // Another place's button draws the curtain and loads that scene; one that cannot be loaded
  // is reported, and the curtain opens again over this one.
  engine::LogCapture log;
  GameObject* nowhere = GameObject::Create("GlobalButtonどこにもない部屋", InputSimulator::FindPath("FrameSample"));
  EXPECT_TRUE(controller->OnClick(nowhere));
  ASSERT_NE(SceneTransition::TransitionScreen(), nullptr);
  EXPECT_TRUE(SceneTransition::TransitionScreen()->activeSelf());
  StepUntil([] { return !SceneTransition::TransitionScreen()->activeSelf(); }, 200);
  EXPECT_TRUE(log.Contains("どこにもない部屋")) << log.Text();
  EXPECT_EQ(engine.scenes().ActiveScene().name(), "FrameSample");
}

TEST_F(SceneBaseTest, TheShareButtonTwiceWithinASecondSharesOnce) {
  LoadScene("FrameSample");
  Step();
  int shares = 0;
  std::string message;
  AppUtil::SetShareDialogOpener([&](const std::string& msg, const std::string&, engine::Picture) {
    ++shares;
    message = msg;
  });
  const std::string share = std::string(HEADER) + "ShareButton";
  ASSERT_TRUE(InputSimulator::Tap(share));
  Step(20);
  ASSERT_TRUE(InputSimulator::Tap(share));
  Step(2);
  EXPECT_EQ(shares, 1);
  EXPECT_EQ(message, TextLocalization::Get("[UI]ShareMessage"));
  Step(60);
  ASSERT_TRUE(InputSimulator::Tap(share));
  Step(2);
  EXPECT_EQ(shares, 2) << "a second later the button works again";
}

TEST_F(SceneBaseTest, TheBackKeyClosesTheTopDialogFirstAndOtherwiseAsksToQuit) {
  EarnIncome();
  LastCreditedAgo(120);
  LoadScene("FrameSample");
  Step(30);
  ASSERT_TRUE(Showing("ComebackDialog"));

  ASSERT_TRUE(InputSimulator::PressBackKey());
  Step(30);
  EXPECT_FALSE(Showing("ComebackDialog"));
  EXPECT_FALSE(Showing("ExitDialog")) << "the back key closed the dialog and asked nothing";

  ASSERT_TRUE(InputSimulator::PressBackKey());
  Step(30);
  ASSERT_TRUE(Showing("ExitDialog"));
  EXPECT_EQ(DialogObject("ExitDialog")->Find("Panel/MessageText")->GetComponent<TextLocalization>()->PriorText,
            TextLocalization::Get("[UI]ExitDialogMesasge"));
  EXPECT_EQ(DialogObject("ExitDialog")->Find("Panel/OKButton/Text")->GetComponent<TextLocalization>()->PriorText,
            TextLocalization::Get("[UI]ExitDialogOKButton"));

  ASSERT_TRUE(InputSimulator::PressBackKey());
  Step(30);
  EXPECT_FALSE(Showing("ExitDialog")) << "a second back key answers no";
  EXPECT_FALSE(engine.quitRequested());

  ASSERT_TRUE(InputSimulator::PressBackKey());
  Step(30);
  ASSERT_TRUE(InputSimulator::Tap("FrameSample/DialogManager/DialogCanvas/ExitDialog/Panel/OKButton"));
  EXPECT_TRUE(engine.quitRequested());
}

}  // namespace
