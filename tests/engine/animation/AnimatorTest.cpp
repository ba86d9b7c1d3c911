#include "engine/animation/Animator.h"

#include <gtest/gtest.h>

#include "engine/AnimatedGraphic.h"
#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/animation/AnimationEventReceiver.h"
#include "support/EngineTest.h"

namespace engine {
namespace {

// A drawable that records what the animator does to it.
class Figure : public Component, public AnimatedGraphic, public AnimationEventReceiver {
 public:
  Color color = Color::White();
  std::string sprite;
  std::vector<std::string> events;

  Color AnimatedColor() const override { return color; }
  void SetAnimatedColor(Color c) override { color = c; }
  void SetAnimatedSprite(const std::string& name) override { sprite = name; }
  void OnAnimationEvent(const AnimationEvent& e) override {
    events.push_back(e.argument.empty() ? e.name : e.name + ":" + e.argument);
  }
};

// The fixture figure plays "Test/Figure": "Walk" moves x from 0 to 10 over 1 s (events Begin
// at 0, Step at 0.5, End at 1) and goes to the empty "Stand" at its end; "Smile" (trigger
// Smile) recolours the figure and works on its children; "Spin" (bool Spinning) loops.
class AnimatorTest : public testsupport::EngineTest {
 protected:
  void SetUp() override { Assets::SetRoot(EGO_TEST_FIXTURE_DIR "/engine"); }

  Animator* MakeFigure(AnimatorUpdateMode mode = AnimatorUpdateMode::Normal) {
    root = GameObject::Create("Figure");
    GameObject* body = GameObject::Create("Body", root);
    arm = GameObject::Create("Arm", body);
    hat = GameObject::Create("Hat", body);
    figure = root->AddComponent<Figure>();
    auto* animator = root->AddComponent<Animator>();
    animator->updateMode = mode;
    animator->SetController("Test/Figure");
    return animator;
  }
  float X() const { return root->transform().localPosition().x; }

  GameObject* root = nullptr;
  GameObject* arm = nullptr;
  GameObject* hat = nullptr;
  Figure* figure = nullptr;
};

TEST_F(AnimatorTest, TriggersBoolsAndClipEndsChangeState) {
  Animator* animator = MakeFigure();
  EXPECT_EQ(animator->GetCurrentStateInfo().name, "Walk");
  Step(1, 0.25);
  EXPECT_FLOAT_EQ(X(), 2.5f);

  animator->SetTrigger("Smile");
  animator->ResetTrigger("Smile");
  Step(1, 0.25);
  EXPECT_EQ(animator->GetCurrentStateInfo().name, "Walk") << "a reset trigger no longer fires";

  animator->SetTrigger("Smile");
  Step(2, 0.25);
  EXPECT_EQ(animator->GetCurrentStateInfo().name, "Smile");
  EXPECT_DOUBLE_EQ(animator->GetCurrentStateInfo().normalizedTime, 0.5) << "the trigger was used up once";

  animator->SetBool("Spinning", true);
  Step(2, 0.25);
  AnimatorStateInfo spin = animator->GetCurrentStateInfo();
  EXPECT_EQ(spin.name, "Spin");
  EXPECT_DOUBLE_EQ(spin.normalizedTime, 1.0) << "a holding bool does not restart the state it led to";
  EXPECT_TRUE(spin.loop);
  EXPECT_FLOAT_EQ(spin.speed, 2);

  animator->SetBool("Spinning", false);
  animator->Play("Walk", 0, 0.75);
  Step(1, 0.25);
  EXPECT_TRUE(animator->HasPlayedOut());
  Step(1, 0.25);
  EXPECT_EQ(animator->GetCurrentStateInfo().name, "Stand");
  EXPECT_EQ(animator->CurrentClipLength(), 0);
}

TEST_F(AnimatorTest, SpeedParameterPlaysForwardBackwardOrHolds) {
  struct Case {
    float speed;
    double startAt;
    float x;
    double normalized;
    bool playedOut;
  };
  const Case cases[] = {
      {1, 0, 5, 0.5, false},   {-1, 1, 5, 0.5, false}, {0, 0.5, 5, 0.5, false},
      {0.5, 0, 2.5, 0.25, false}, {-2, 1, 0, 0, true},    {0, 1, 10, 1, true},
  };
  Animator* animator = MakeFigure();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "speed " << c.speed << " from " << c.startAt);
    animator->Play("Walk", 0, c.startAt);
    animator->SetFloat("Speed", c.speed);
    EXPECT_EQ(animator->GetFloat("Speed"), c.speed);
    Step(2, 0.25);
    EXPECT_FLOAT_EQ(X(), c.x);
    EXPECT_DOUBLE_EQ(animator->GetCurrentStateInfo().normalizedTime, c.normalized);
    EXPECT_EQ(animator->HasPlayedOut(), c.playedOut);
  }
}

TEST_F(AnimatorTest, ReversingAtTheEndPlaysBackAtOnce) {
  Animator* animator = MakeFigure();
  animator->SetFloat("Speed", 1);
  Step(3, 0.25);
  animator->SetFloat("Speed", 0);  // hold the last frames as a figure does after its entrance
  Step(1, 0.25);
  Step(10, 0.25);
  EXPECT_FLOAT_EQ(X(), 7.5f);
  animator->SetFloat("Speed", -1);
  Step(1, 0.25);
  EXPECT_FLOAT_EQ(X(), 5.f) << "no time piles up past the end while held";
}

TEST_F(AnimatorTest, EventsFireOncePerPassInEitherDirection) {
  struct Case {
    const char* label;
    float speed;
    double frame;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"forward, small frames", 1, 1.0 / 60, {"Begin", "Step:left", "End"}},
      {"forward, frames that jump over events", 1, 0.3, {"Begin", "Step:left", "End"}},
      {"backward, small frames", -1, 1.0 / 60, {"End", "Step:left", "Begin"}},
      {"backward, frames that jump over events", -1, 0.3, {"End", "Step:left", "Begin"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Animator* animator = MakeFigure();
    animator->SetFloat("Speed", c.speed);
    animator->Play("Walk", 0, c.speed < 0 ? 1 : 0);
    Step(static_cast<int>(2.0 / c.frame), c.frame);  // well past the end, into "Stand"
    EXPECT_EQ(figure->events, c.expected);
    GameObject::Destroy(root);
    Step();
  }
}

TEST_F(AnimatorTest, TurningBackAndForthFiresAnEventOnEachPass) {
  Animator* animator = MakeFigure();
  Step(1, 0.3);
  Step(1, 0.3);  // 0.6: Begin, Step
  animator->SetFloat("Speed", -1);
  Step(1, 0.2);  // back to 0.4: Step again
  animator->SetFloat("Speed", 1);
  Step(1, 0.2);  // on to 0.6: and again
  EXPECT_EQ(figure->events, (std::vector<std::string>{"Begin", "Step:left", "Step:left", "Step:left"}));
}

TEST_F(AnimatorTest, LoopingClipFiresEachPassAndAnOverlongFrameFiresOnce) {
  Animator* animator = MakeFigure(AnimatorUpdateMode::UnscaledTime);
  animator->Play("Spin");
  Step(8, 0.25);  // speed 2: four passes
  EXPECT_EQ(figure->events.size(), 4u);
  EXPECT_FLOAT_EQ(root->transform().localRotation(), 0) << "a whole number of passes lands on the start";
  figure->events.clear();
  Step(1, 3.0);  // six passes in one frame
  EXPECT_EQ(figure->events, (std::vector<std::string>{"Tick"}));
}

TEST_F(AnimatorTest, UnscaledAnimatorPlaysWhileGameTimeStands) {
  Animator* game = MakeFigure();
  GameObject* gameFigure = root;
  Animator* real = MakeFigure(AnimatorUpdateMode::UnscaledTime);
  Time::SetTimeScale(0);
  Step(2, 0.25);
  EXPECT_FLOAT_EQ(gameFigure->transform().localPosition().x, 0);
  EXPECT_DOUBLE_EQ(game->GetCurrentStateInfo().normalizedTime, 0);
  EXPECT_FLOAT_EQ(X(), 5);
  EXPECT_DOUBLE_EQ(real->GetCurrentStateInfo().normalizedTime, 0.5);
}

TEST_F(AnimatorTest, PlayJumpsToAPointOfAStateAtOnce) {
  Animator* animator = MakeFigure();
  animator->Play("Walk", 0, 0.5);
  EXPECT_FLOAT_EQ(X(), 5) << "the pose shows before the next frame";
  EXPECT_DOUBLE_EQ(animator->GetCurrentStateInfo().normalizedTime, 0.5);
  EXPECT_DOUBLE_EQ(animator->CurrentClipLength(), 1);
  animator->Play("Walk", -1, 0.25);
  EXPECT_FLOAT_EQ(X(), 2.5);

  LogCapture log;
  animator->Play("Dance");
  animator->Play("Walk", 3);
  EXPECT_TRUE(log.Contains("no state \"Dance\""));
  EXPECT_TRUE(log.Contains("no state \"Walk\" to play on layer 3"));
  EXPECT_FLOAT_EQ(X(), 2.5);
  EXPECT_EQ(animator->GetCurrentStateInfo().name, "Walk");
}

TEST_F(AnimatorTest, ClipReachesChildrenAndTheGraphic) {
  Animator* animator = MakeFigure();
  LogCapture log;
  animator->Play("Smile");
  EXPECT_EQ(figure->color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(figure->sprite, "sprites/calm");

  Step(2, 0.25);
  EXPECT_FLOAT_EQ(figure->color.r, 0.5f);
  EXPECT_FLOAT_EQ(figure->color.b, 0.5f);
  EXPECT_FLOAT_EQ(figure->color.a, 0.5f) << "the alpha track, after the colour track, wins the alpha";
  EXPECT_FLOAT_EQ(arm->transform().localScale().x, 1.5f) << "EaseInQuad: a quarter of the way at half time";
  EXPECT_FLOAT_EQ(arm->transform().localScale().z, 1.f);
  EXPECT_FALSE(hat->activeSelf());
  EXPECT_EQ(figure->sprite, "sprites/calm");

  Step(1, 0.25);
  EXPECT_EQ(figure->sprite, "sprites/smile");
  animator->Play("Smile");
  EXPECT_TRUE(hat->activeSelf()) << "an inactive child is still found and shown again";

  size_t first = log.Text().find("no object at \"Body/Missing\"");
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(log.Text().find("no object at \"Body/Missing\"", first + 1), std::string::npos) << "reported once";
}

TEST_F(AnimatorTest, DisabledHoldsAndHiddenStartsOver) {
  Animator* animator = MakeFigure();
  Step(1, 0.25);
  animator->SetEnabled(false);
  Step(4, 0.25);
  EXPECT_FLOAT_EQ(X(), 2.5f);
  animator->SetEnabled(true);
  Step(1, 0.25);
  EXPECT_FLOAT_EQ(X(), 5.f);

  root->SetActive(false);
  animator->SetFloat("Speed", 0.5f);  // set while hidden, as a game sets up a figure before showing it
  root->SetActive(true);
  EXPECT_FLOAT_EQ(X(), 0.f);
  EXPECT_EQ(animator->GetCurrentStateInfo().name, "Walk");
  Step(1, 0.25);
  EXPECT_FLOAT_EQ(X(), 1.25f);
}

TEST_F(AnimatorTest, EventReceiverMayDestroyTheObject) {
  // The events are kept outside the object, which is freed at the end of the frame that
  // destroys it.
  class Remover : public Component, public AnimationEventReceiver {
   public:
    std::vector<std::string>* seen = nullptr;
    void OnAnimationEvent(const AnimationEvent& e) override {
      seen->push_back(e.argument.empty() ? e.name : e.name + ":" + e.argument);
      if (e.name == "Step") GameObject::Destroy(gameObject());
    }
  };
  std::vector<std::string> seen;
  MakeFigure();
  root->AddComponent<Remover>()->seen = &seen;
  Step(3, 0.25);
  EXPECT_EQ(seen, (std::vector<std::string>{"Begin", "Step:left"}));
  Step(2, 0.25);
  EXPECT_EQ(GameObject::FindByName("Figure"), nullptr);
}

TEST_F(AnimatorTest, SingleClipAnimatorPlaysTheClipAsItsState) {
  GameObject* object = GameObject::Create("Spinner");
  auto* animator = object->AddComponent<Animator>();
  animator->clip = "Test/Spin";
  Step(1, 0.25);
  EXPECT_EQ(animator->GetCurrentStateInfo().name, "Spin");
  EXPECT_FLOAT_EQ(object->transform().localRotation(), 90);
}

TEST_F(AnimatorTest, UnusableControllerIsReportedAndDoesNothing) {
  struct Case {
    const char* controller;
    const char* reported;
  };
  const Case cases[] = {
      {"Test/Broken", "animators/Test/Broken.json: layers[0].states[0].transitions[0].to: no state \"Run\""},
      {"Test/Absent", "missing asset \"animators/Test/Absent.json\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.controller);
    LogCapture log;
    GameObject* object = GameObject::Create("Broken");
    auto* animator = object->AddComponent<Animator>();
    animator->SetController(c.controller);
    EXPECT_TRUE(log.Contains(c.reported)) << log.Text();
    EXPECT_TRUE(log.Contains("'Broken' does nothing"));
    EXPECT_FALSE(animator->HasController());
    animator->SetTrigger("Smile");
    animator->SetFloat("Speed", 1);
    animator->Play("Walk");
    Step(3);
    EXPECT_EQ(animator->GetCurrentStateInfo().name, "");
    EXPECT_EQ(animator->CurrentClipLength(), 0);
  }
}

TEST_F(AnimatorTest, UnknownParametersAreReportedOnce) {
  Animator* animator = MakeFigure();
  LogCapture log;
  animator->SetFloat("Sped", 2);
  animator->SetFloat("Sped", 3);
  animator->SetTrigger("Speed");
  EXPECT_EQ(animator->GetFloat("Sped"), 0);
  EXPECT_TRUE(log.Contains("no float parameter \"Sped\""));
  EXPECT_TRUE(log.Contains("no trigger parameter \"Speed\""));
  EXPECT_EQ(log.Text().find("\"Sped\""), log.Text().rfind("\"Sped\""));
  EXPECT_EQ(animator->GetFloat("Speed"), 1) << "the float is untouched by a trigger of its name";
}

}  // namespace
}  // namespace engine
