/*
 * Checks tweens and sequences by starting them, stepping frames of known length and comparing the
 * values they write and the callbacks they raise. Into supplies setters for local variables, and
 * Note supplies callbacks that append to one shared list, so the order across several tweens can
 * be compared. Tweens are reached later through the identifier given with SetId, by IsTweening,
 * Complete and Kill. The last test makes its own engines, one after the other, because it is about
 * what survives an engine.
 */
#include "engine/animation/Tweens.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Time.h"
#include "support/EngineTest.h"

namespace engine {
namespace {

using Ease = EasingFunction::Ease;
using Names = std::vector<std::string>;

class TweenTest : public testsupport::EngineTest {
 protected:
  // A setter that writes into one of the test's variables.
  static std::function<void(float)> Into(float& target) {
    return [&target](float v) { target = v; };
  }
  // The text is copied into the callback, while the list belongs to the fixture and is reached
  // through this.
  std::function<void()> Note(std::string what) {
    return [this, what] { notes.push_back(what); };
  }
  Names notes;
};

TEST_F(TweenTest, ValueFollowsItsCurveAndEndsExactly) {
  float value = 2;
  int updates = 0;
  // From 2 to 10 in 1 s on a quadratic curve: a quarter of the time gives 2 + 8 * 0.0625 = 2.5,
  // half of it 2 + 8 * 0.25 = 4.
  Tweens::To<float>([&] { return value; }, Into(value), 10.f, 1.0)
      .SetEase(Ease::EaseInQuad)
      .OnUpdate([&] { ++updates; })
      .OnComplete(Note("done"));
  EXPECT_EQ(value, 2) << "the first step comes with the next frame";
  Step(1, 0.25);
  EXPECT_FLOAT_EQ(value, 2.5f);
  Step(1, 0.25);
  EXPECT_FLOAT_EQ(value, 4.f);
  Step(5, 0.25);
  EXPECT_EQ(value, 10.f);
  // Seven frames have run, but the tween was over after four, so the others must not raise an
  // update.
  EXPECT_EQ(updates, 4);
  EXPECT_EQ(notes, Names{"done"});
}

TEST_F(TweenTest, DelayedTweenStartsFromWhereTheValueIsWhenItsDelayEnds) {
  GameObject* box = GameObject::Create("Box");
  Tweens::Move(*box, {4, 0, 0}, 1.0).SetDelay(0.5);
  Step(1, 0.25);
  EXPECT_EQ(box->transform().localPosition().x, 0);
  // Moved while the delay still runs. After 1 s in all, the tween is half way through its own
  // second, from 2 towards 4, which is 3. A start value taken at creation would give 2.
  box->transform().SetLocalPosition({2, 0, 0});
  Step(3, 0.25);
  EXPECT_FLOAT_EQ(box->transform().localPosition().x, 3.f);
}

TEST_F(TweenTest, ScaledTweensFollowTheTimeScaleAndUnscaledOnesRealTime) {
  struct Case {
    double timeScale;
    float scaled;
    float real;
  };
  // Half a real second passes in each case. At a time scale of 0.5 the scaled tween sees only 0.25
  // s, and at 0 it stands still.
  const Case cases[] = {{1, 0.5f, 0.5f}, {0.5, 0.25f, 0.5f}, {0, 0, 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.timeScale);
    float scaled = 0, real = 0;
    Time::SetTimeScale(c.timeScale);
    Tweens::FromTo<float>(Into(scaled), 0, 1, 1.0);
    Tweens::FromTo<float>(Into(real), 0, 1, 1.0).SetUnscaled();
    Step(2, 0.25);
    EXPECT_FLOAT_EQ(scaled, c.scaled);
    EXPECT_FLOAT_EQ(real, c.real);
  }
}

TEST_F(TweenTest, KillAndCompleteReachEveryTweenOfAnIdentifier) {
  float a = 0, b = 0, c = 0;
  Tweens::FromTo<float>(Into(a), 0, 1, 1.0).SetId("Fade").OnComplete(Note("a"));
  Tweens::FromTo<float>(Into(b), 0, 1, 1.0).SetId("Fade").SetDelay(5).OnComplete(Note("b"));
  Tweens::FromTo<float>(Into(c), 0, 1, 1.0).SetId("Other").OnComplete(Note("c"));
  Step(1, 0.25);
  EXPECT_TRUE(Tweens::IsTweening("Fade"));

  // Both tweens jump to their end values and raise OnComplete inside this call; no frame runs
  // before the checks. The result is the number of tweens reached.
  EXPECT_EQ(Tweens::Complete("Fade"), 2);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1) << "completing reaches a tween still in its delay";
  EXPECT_EQ(notes, (Names{"a", "b"}));
  EXPECT_FALSE(Tweens::IsTweening("Fade"));
  EXPECT_EQ(Tweens::Kill("Fade"), 0);

  EXPECT_EQ(Tweens::Kill("Other"), 1);
  Step(4, 0.25);
  EXPECT_FLOAT_EQ(c, 0.25f) << "a killed tween stays where it was";
  EXPECT_EQ(notes, (Names{"a", "b"}));

  Tweens::FromTo<float>(Into(c), 0, 1, 1.0).SetId("Other").OnComplete(Note("c"));
  // With true, Kill finishes the tween first, so the end value is set and OnComplete is raised,
  // unlike the plain Kill above.
  EXPECT_EQ(Tweens::Kill("Other", true), 1);
  EXPECT_EQ(c, 1);
  EXPECT_EQ(notes, (Names{"a", "b", "c"}));
}

TEST_F(TweenTest, TweenMayCompleteItselfFromItsOwnCallback) {
  float value = 0;
  int updates = 0;
  Tweens::FromTo<float>(Into(value), 0, 1, 1.0)
      .SetId("Self")
      .OnUpdate([&] {
        ++updates;
        Tweens::Complete("Self");
      })
      .OnComplete(Note("done"));
  Step(3, 0.25);
  EXPECT_EQ(value, 1);
  // One update is the frame's own, the other belongs to the jump to the end value. Complete called
  // again from that second one must not start another round.
  EXPECT_EQ(updates, 2);
  EXPECT_EQ(notes, Names{"done"});
}

TEST_F(TweenTest, SequenceRunsItsLineOfTweensPausesAndCalls) {
  float x = 0, y = 0;
  Sequence& sequence = Tweens::NewSequence();
  // Append goes to the end of the line and Join starts together with the tween before it. So x
  // runs from 0 to 0.5 s, y from 0 to 1 s, the pause lasts until 1.5 s, the call comes there, and
  // the last tween waits until 1.75 s and ends at 2.25 s.
  sequence.Append(Tweens::FromTo<float>(Into(x), 0, 1, 0.5).SetId("Inner").OnComplete(Note("x there")))
      .Join(Tweens::FromTo<float>(Into(y), 0, 2, 1.0))
      .AppendInterval(0.5)
      .AppendCallback([&] { notes.push_back("call at " + std::to_string(Time::time())); })
      .Append(Tweens::FromTo<float>(Into(x), 1, 0, 0.5).SetDelay(0.25));
  sequence.SetId("Line").OnComplete(Note("line done"));
  EXPECT_FALSE(Tweens::IsTweening("Inner")) << "a tween in a sequence is reached through the sequence";

  Step(2, 0.25);
  EXPECT_EQ(x, 1);
  EXPECT_FLOAT_EQ(y, 1);
  Step(4, 0.25);
  // The pause counts from the end of the longer joined tween at 1 s, not from the end of x at 0.5
  // s, which would put the call at 1 s.
  EXPECT_EQ(notes, (Names{"x there", "call at 1.500000"}));
  EXPECT_EQ(x, 1) << "the last tween waits out its own delay";
  Step(2, 0.25);
  EXPECT_FLOAT_EQ(x, 0.5f);
  Step(1, 0.25);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(notes.back(), "line done");
  EXPECT_FALSE(Tweens::IsTweening("Line"));
}

TEST_F(TweenTest, CompletingOrKillingASequenceFinishesOrDropsTheRestInOrder) {
  for (bool complete : {true, false}) {
    SCOPED_TRACE(complete ? "complete" : "kill");
    notes.clear();
    float x = 0;
    Sequence& sequence = Tweens::NewSequence();
    sequence.Append(Tweens::FromTo<float>(Into(x), 0, 1, 1.0).OnComplete(Note("first")))
        .AppendCallback(Note("call"))
        .Append(Tweens::FromTo<float>(Into(x), 1, 5, 1.0).OnComplete(Note("second")));
    sequence.SetId("Line").OnComplete(Note("line"));
    Step(1, 0.25);
    // Completing runs everything that is left in the order of the line, so x ends on 5 and not on
    // 1. Killing leaves x at the 0.25 of the first frame and raises nothing.
    Tweens::Kill("Line", complete);
    Step(10, 0.25);
    EXPECT_EQ(x, complete ? 5.f : 0.25f);
    EXPECT_EQ(notes, complete ? (Names{"first", "call", "second", "line"}) : Names{});
  }
}

TEST_F(TweenTest, SequenceCallbackMayKillItsOwnSequence) {
  Sequence& sequence = Tweens::NewSequence();
  // The sequence dies while it is running its own callbacks; the next callback and OnComplete must
  // both be dropped.
  sequence.AppendCallback([] { Tweens::Kill("Line"); }).AppendCallback(Note("after")).SetId("Line").OnComplete(Note("line"));
  Step(3);
  EXPECT_EQ(notes, Names{});
  EXPECT_FALSE(Tweens::IsTweening("Line"));
}

TEST_F(TweenTest, LinkedTweenDiesWithItsObjectAndCallsNothingMore) {
  GameObject* box = GameObject::Create("Box");
  GameObject* panel = GameObject::Create("Panel");
  float alpha = 1;
  int updates = 0;
  // No SetLink here: Move ties the tween to the object it moves, while the Fade below works on
  // plain functions and has to be linked by hand.
  Tweens::Move(*box, {10, 0, 0}, 1.0).SetId("Move").OnUpdate([&] { ++updates; }).OnComplete(Note("moved"));
  Tweens::Fade([&] { return alpha; }, Into(alpha), 0, 1.0).SetLink(panel).SetId("Fade").OnComplete(Note("faded"));
  Sequence& sequence = Tweens::NewSequence();
  sequence.Append(Tweens::Move(*panel, {0, 5, 0}, 0.5)).AppendCallback(Note("line goes on"));

  Step(1, 0.25);
  EXPECT_EQ(updates, 1);
  GameObject::Destroy(box);
  GameObject::Destroy(panel);
  // Asked before another frame runs, so the tweens have to count as gone as soon as their object
  // is destroyed.
  EXPECT_FALSE(Tweens::IsTweening("Move"));
  EXPECT_FALSE(Tweens::IsTweening("Fade"));
  EXPECT_EQ(Tweens::Complete("Move"), 0);
  Step(8, 0.25);
  EXPECT_EQ(updates, 1);
  EXPECT_FLOAT_EQ(alpha, 0.75f);
  EXPECT_EQ(notes, Names{"line goes on"}) << "only the tween inside the sequence was linked to the object";
}

TEST_F(TweenTest, FadeStaysWithinOpacityOnOvershootingCurves) {
  float alpha = 0;
  float highest = 0;
  // The curve overshoots its end, so the setter records the highest value it was ever given.
  // Looking at the final alpha alone would miss a value above 1 on the way.
  Tweens::Fade([&] { return alpha; }, [&](float a) { alpha = a, highest = std::max(highest, a); }, 1, 0.5)
      .SetEase(Ease::EaseOutBack);
  Step(40);
  EXPECT_EQ(highest, 1.f);
  EXPECT_EQ(alpha, 1.f);
}

TEST(TweenLifeTest, TweensDoNotOutliveTheirEngine) {
  int calls = 0;
  {
    Engine first;
    Tweens::DelayedCall(0.1, [&] { ++calls; }).SetId("Later");
    first.StepFrames(1);
  }
  // Runs well past the 0.1 s delay, so a call left over from the first engine would show. The
  // second DelayedCall then proves that tweens still work in a new engine.
  Engine second;
  EXPECT_FALSE(Tweens::IsTweening("Later"));
  second.StepFrames(30);
  EXPECT_EQ(calls, 0);
  Tweens::DelayedCall(0.1, [&] { ++calls; });
  second.StepFrames(30);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace engine
