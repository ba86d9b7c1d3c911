#include "scene/AppUtilMotion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/SpeedManager.h"
#include "core/TovenikTime.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "support/TempAssetFolder.h"
#include "support/UiTest.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec3;
using Ease = engine::EasingFunction::Ease;

class Host : public engine::Component {};

class AppUtilMotionTest : public testsupport::UiTest {
 protected:
  void SetUp() override {
    canvas = MakeCanvas("Canvas");
    host = GameObject::Create("Host")->AddComponent<Host>();
  }
  void TearDown() override { SpeedManager::Init(); }

  double Now() const { return engine::Time::unscaledTime(); }

  GameObject* canvas = nullptr;
  Host* host = nullptr;
};

// Fades run on real time at the global speed: a dialog's pause does not hold them, a global
// pause does. They end at exactly their end and hand the object to the callback.
TEST_F(AppUtilMotionTest, FadesRunOnRealTimeAtTheGlobalSpeed) {
  struct Case {
    const char* what;
    bool fadein;
    float globalSpeed;
    bool gamePaused;
    double seconds;
  };
  for (const Case& c : {Case{"a fade in at global speed 2 takes half the time", true, 2, false, 0.25},
                        Case{"a fade out at speed 1", false, 1, false, 0.5},
                        Case{"a paused game clock does not hold a fade", true, 1, true, 0.5}}) {
    SCOPED_TRACE(c.what);
    SpeedManager::Init();
    Tovenik::Time::SetGlobalSpeed(c.globalSpeed);
    if (c.gamePaused) Tovenik::Time::Pause(false);
    engine::Image* image = MakeImage("Fading", canvas, {}, {100, 100});
    GameObject* received = nullptr;
    double endedAt = -1;
    const double startedAt = Now();
    auto done = [&](GameObject* target) {
      received = target;
      endedAt = Now();
    };
    host->StartRoutine(c.fadein ? AppUtil::FadeIn(image->gameObject(), 0.5, done)
                                : AppUtil::FadeOut(image->gameObject(), 0.5, done));
    StepUntil([&] { return endedAt >= 0; }, 120);
    EXPECT_NEAR(endedAt - startedAt, c.seconds, 2.0 / 60);
    EXPECT_EQ(image->color.a, c.fadein ? 1.f : 0.f);
    EXPECT_EQ(received, image->gameObject());
    GameObject::Destroy(image->gameObject());
  }

  SpeedManager::Init();
  engine::Image* image = MakeImage("Held", canvas, {}, {100, 100});
  bool ended = false;
  host->StartRoutine(AppUtil::FadeIn(image->gameObject(), 0.5, [&](GameObject*) { ended = true; }));
  Step(5);
  Tovenik::Time::Pause(true);
  const float held = image->color.a;
  Step(60);
  EXPECT_FALSE(ended);
  EXPECT_EQ(image->color.a, held);
  Tovenik::Time::Play(true);
  StepUntil([&] { return ended; }, 40);

  // A fade told of no end runs to its end all the same, and ends quietly.
  engine::LogCapture log;
  float alpha = -1;
  host->StartRoutine(AppUtil::detail::Fade(true, 0.1, [&](float a) {
    alpha = a;
    return true;
  }, {}));
  Step(20);
  EXPECT_EQ(alpha, 1.f);
  EXPECT_FALSE(log.Contains("exception")) << log.Text();

  // A target that goes part-way ends the fade without its callback.
  ended = false;
  host->StartRoutine(AppUtil::FadeOut(image->gameObject(), 0.5, [&](GameObject*) { ended = true; }));
  Step(5);
  GameObject::Destroy(image->gameObject());
  Step(60);
  EXPECT_FALSE(ended);
}

TEST_F(AppUtilMotionTest, SetAlphaReachesWhateverTheObjectShows) {
  // A canvas group anywhere below takes the alpha alone; the images stay as they are.
  engine::Image* panel = MakeImage("Panel", canvas, {}, {400, 400});
  GameObject* inner = MakeRect("Inner", panel->gameObject(), {}, {100, 100});
  auto* group = inner->AddComponent<engine::CanvasGroup>();
  EXPECT_TRUE(AppUtil::SetAlpha(panel->gameObject(), 0.25f));
  EXPECT_EQ(group->alpha, 0.25f);
  EXPECT_EQ(panel->color.a, 1.f);

  // Without one, the first of each kind of display takes it, keeping its colour.
  GameObject* figure = GameObject::Create("Figure");
  auto* sprite = figure->AddComponent<engine::SpriteRenderer>();
  sprite->color = {0.2f, 0.4f, 0.6f, 1};
  auto* label = MakeRect("Label", canvas, {}, {100, 100})->AddComponent<engine::Text>();
  label->gameObject()->SetParent(figure);
  auto* sign = GameObject::Create("Sign", figure)->AddComponent<engine::WorldText>();
  auto* second = GameObject::Create("Second", figure)->AddComponent<engine::SpriteRenderer>();
  EXPECT_TRUE(AppUtil::SetAlpha(&figure->transform(), 0.5f));
  EXPECT_EQ(sprite->color, (Color{0.2f, 0.4f, 0.6f, 0.5f}));
  EXPECT_EQ(label->color.a, 0.5f);
  EXPECT_EQ(sign->color.a, 0.5f);
  EXPECT_EQ(second->color.a, 1.f) << "only the first of a kind";

  // Components directly, and what cannot show an opacity.
  EXPECT_TRUE(AppUtil::SetAlpha(second, 0.75f));
  EXPECT_EQ(second->color.a, 0.75f);
  EXPECT_TRUE(AppUtil::SetAlpha(group, 1));
  EXPECT_EQ(group->alpha, 1.f);
  EXPECT_FALSE(AppUtil::SetAlpha(host, 1));
  EXPECT_FALSE(AppUtil::SetAlpha(host->gameObject(), 1));
  EXPECT_FALSE(AppUtil::SetAlpha(static_cast<GameObject*>(nullptr), 1));

  // The whole tree, hidden parts included.
  engine::Image* hidden = MakeImage("Hidden", panel->gameObject(), {}, {10, 10});
  hidden->gameObject()->SetActive(false);
  GameObject::DestroyImmediate(inner);
  AppUtil::SetAlphaChildren(panel->gameObject(), 0.1f);
  EXPECT_EQ(panel->color.a, 0.1f);
  EXPECT_EQ(hidden->color.a, 0.1f);
}

// A shake moves the object by random offsets in steps of 0.05 s of game time and puts it back;
// too short a time makes no step at all.
TEST_F(AppUtilMotionTest, AShakeStaysWithinItsStrengthAndReturnsHome) {
  GameObject* eye = GameObject::Create("Camera");
  eye->AddComponent<engine::Camera>();
  GameObject* rock = GameObject::Create("Rock");
  rock->transform().SetPosition({1, 2, 3});
  engine::Image* badge = MakeImage("Badge", canvas, {100, 100}, {50, 50});
  struct Case {
    GameObject* target;
    float strength;
  };
  for (const Case& c : {Case{badge->gameObject(), AppUtil::SHAKE_UI}, Case{rock, AppUtil::SHAKE_WORLD}}) {
    SCOPED_TRACE(c.target->name());
    const Vec3 home = c.target->transform().position();
    host->StartRoutine(AppUtil::ShakeObject(c.target, 0.04));
    Step(10);
    EXPECT_EQ(c.target->transform().position(), home) << "no step fits in 0.04 s";

    engine::RoutineHandle shake = host->StartRoutine(AppUtil::ShakeObject(c.target, 0.2));
    bool moved = false;
    for (int frame = 0; frame < 12; ++frame) {
      Vec3 p = c.target->transform().position();
      moved = moved || p != home;
      EXPECT_LE(std::abs(p.x - home.x), c.strength);
      EXPECT_LE(std::abs(p.y - home.y), c.strength);
      EXPECT_EQ(p.z, home.z);
      Step();
    }
    EXPECT_TRUE(moved);
    StepUntil([&] { return !shake.Running(); }, 30);
    EXPECT_EQ(c.target->transform().position(), home);
  }
}

// Every curve starts at the start value and ends at exactly the end value, after which the
// second callback comes; a time of 0 ends on the next frame.
TEST_F(AppUtilMotionTest, EasedValuesEndExactlyAtTheEnd) {
  for (int e = 0; e < engine::EasingFunction::EASE_COUNT; ++e) {
    SCOPED_TRACE(e);
    std::vector<float> values;
    bool done = false;
    engine::RoutineHandle move = host->StartRoutine(AppUtil::MoveEasingFloat(
        2, 7, [&](float v) { values.push_back(v); }, false, 0.3, static_cast<Ease>(e), [&] {
          EXPECT_EQ(values.back(), 7.f) << "the end value comes before the second callback";
          done = true;
        }));
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values.front(), 2.f);
    StepUntil([&] { return done; }, 60);
    EXPECT_EQ(values.back(), 7.f);
    EXPECT_TRUE(move.Running()) << "the routine ends on the frame after";
    Step();
    EXPECT_FALSE(move.Running());
  }

  std::vector<Vec3> points;
  bool done = false;
  host->StartRoutine(AppUtil::MoveEasingVector3(
      {0, 0, 0}, {1, 2, 3}, [&](Vec3 v) { points.push_back(v); }, false, 0, Ease::EaseOutBack, [&] { done = true; }));
  EXPECT_EQ(points, (std::vector<Vec3>{{0, 0, 0}}));
  Step();
  EXPECT_TRUE(done);
  EXPECT_EQ(points.back(), (Vec3{1, 2, 3}));
}

// Game-time moves follow the game clock, which already runs at the global speed; real-time
// moves run at the global speed and ignore the game's pause.
TEST_F(AppUtilMotionTest, MovesFollowTheirClock) {
  struct Case {
    const char* what;
    bool unscaled;
    float globalSpeed;
    bool gamePaused;
    double seconds;  // < 0: never within the wait
  };
  for (const Case& c : {Case{"game time at global speed 2", false, 2, false, 0.25},
                        Case{"real time at global speed 2", true, 2, false, 0.25},
                        Case{"game time while a dialog pauses it", false, 1, true, -1},
                        Case{"real time while a dialog pauses the game", true, 1, true, 0.5}}) {
    SCOPED_TRACE(c.what);
    SpeedManager::Init();
    Tovenik::Time::SetGlobalSpeed(c.globalSpeed);
    if (c.gamePaused) Tovenik::Time::Pause(false);
    const double startedAt = Now();
    double endedAt = -1;
    engine::RoutineHandle move = host->StartRoutine(AppUtil::MoveEasingFloat(
        0, 1, [](float) {}, c.unscaled, 0.5, Ease::Linear, [&] { endedAt = Now(); }));
    engine.StepUntil([&] { return endedAt >= 0; }, 60);
    if (c.seconds < 0) EXPECT_LT(endedAt, 0);
    else EXPECT_NEAR(endedAt - startedAt, c.seconds, 2.0 / 60);
    host->StopRoutine(move);
  }
}

TEST_F(AppUtilMotionTest, DelayedActionsWaitOnTheirClock) {
  Tovenik::Time::Pause(false);
  std::vector<std::string> log;
  auto after = [&](const char* what) { return [&log, what] { log.push_back(what); }; };
  AppUtil::DelayAction(host, 0.3, after("game"));
  AppUtil::DelayAction(host, 0.3, after("real"), true);
  auto steps = [&log]() -> engine::Routine {
    log.push_back("routine begins");
    co_await engine::NextFrame{};
    log.push_back("routine ends");
  };
  AppUtil::DelayAction(host, 0.4, steps(), true);
  Step(30);
  EXPECT_EQ(log, (std::vector<std::string>{"real", "routine begins", "routine ends"}));
  Tovenik::Time::Play(false);
  Step(30);
  EXPECT_EQ(log.back(), "game");

  // The caller owns the delay: hiding it drops the action.
  engine::RoutineHandle dropped = AppUtil::DelayAction(host, 0.1, after("dropped"));
  EXPECT_TRUE(dropped.Running());
  host->gameObject()->SetActive(false);
  host->gameObject()->SetActive(true);
  Step(30);
  EXPECT_NE(log.back(), "dropped");

  // Awaited inside a routine of the caller's own.
  bool awaited = false;
  host->StartRoutine([&]() -> engine::Routine {
    co_await AppUtil::DelayAction(0.1, [&] { awaited = true; });
  });
  Step(10);
  EXPECT_TRUE(awaited);
}

TEST_F(AppUtilMotionTest, WaitingForAnAnimationTakesOneClipLengthOnTheAnimatorsClock) {
  testsupport::TempAssetFolder assets;
  assets.Write("animations/Pop.json", R"({"length": 0.5, "curves": []})");
  GameObject* popper = GameObject::Create("Popper");
  auto* animator = popper->AddComponent<engine::Animator>();
  animator->clip = "Pop";
  Step();
  ASSERT_DOUBLE_EQ(animator->CurrentClipLength(), 0.5);

  Tovenik::Time::Pause(false);
  bool scaledDone = false, unscaledDone = false;
  host->StartRoutine(AppUtil::WaitAnimation(popper, [&] { scaledDone = true; }));
  Step(40);
  EXPECT_FALSE(scaledDone) << "a game-time animator stands still in a dialog, and so does the wait";
  animator->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
  const double startedAt = Now();
  double endedAt = -1;
  host->StartRoutine(AppUtil::WaitAnimation(animator, [&] {
    unscaledDone = true;
    endedAt = Now();
  }));
  StepUntil([&] { return unscaledDone; }, 60);
  EXPECT_NEAR(endedAt - startedAt, 0.5, 2.0 / 60);
  Tovenik::Time::Play(false);
  StepUntil([&] { return scaledDone; }, 60);

  // Nothing to wait for: the routine ends at once and calls nothing.
  bool called = false;
  engine::RoutineHandle none = host->StartRoutine(AppUtil::WaitAnimation(host->gameObject(), [&] { called = true; }));
  engine::RoutineHandle nothing = host->StartRoutine(AppUtil::WaitAnimation(static_cast<GameObject*>(nullptr)));
  EXPECT_FALSE(none.Running());
  EXPECT_FALSE(nothing.Running());
  EXPECT_FALSE(called);
}

TEST_F(AppUtilMotionTest, SetFalseHidesTheObjectWhenItExists) {
  GameObject* banner = GameObject::Create("Banner");
  AppUtil::SetFalse("Banner");
  EXPECT_FALSE(banner->activeSelf());
  AppUtil::SetFalse("Nowhere");
  AppUtil::SetFalse(static_cast<GameObject*>(nullptr));
  banner->SetActive(true);
  AppUtil::SetFalse(banner);
  EXPECT_FALSE(banner->activeSelf());
}

}  // namespace
