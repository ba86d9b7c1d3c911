/*
 * Plays small timelines frame by frame against a hand-built object tree and checks what each
 * moment leaves on the objects. MakePlayer builds the tree, puts the player on its root and counts
 * the stopped event; StepTo and StepUntil then move time on in quarter seconds, which add up
 * without rounding. The timelines find their objects by path, so the names and nesting in
 * MakePlayer have to match the fixture files. The last tests hand JSON straight to Timeline::Parse
 * and need no engine.
 */
#include "engine/animation/TimelinePlayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/audio/AudioClipCache.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "support/EngineTest.h"

namespace engine {
namespace {

// Sits on the player's own object and keeps the signal names in the order they came, so one
// comparison shows a missing, repeated or misplaced signal.
class SignalRecorder : public Component, public TimelineSignalReceiver {
 public:
  std::vector<std::string> signals;
  void OnTimelineSignal(const std::string& name) override { signals.push_back(name); }
};

// The fixture timelines: "Test/Sequence" (4 s) shows and fades in "Still", moves "Panel/Text"
// to (100, 50) from 1 s to 3 s, scales "Mark" to 2 from 1.5 s to 2.5 s, makes "Figure" smile at
// 2 s, signals "Halfway" at 2.5 s, hides "Still" at 3 s, and plays its audio from 0 s to 3.5 s.
// "Test/Gaps" names an object that does not exist and asks a bare object for a fade and a
// trigger.
class TimelineTest : public testsupport::EngineTest {
 protected:
  void SetUp() override { Assets::SetRoot(EGO_TEST_FIXTURE_DIR "/engine"); }

  // Nothing plays yet when this returns. The tests run a frame before they expect the player to be
  // playing, so the timeline name, update mode and listener can be set after AddComponent.
  TimelinePlayer* MakePlayer(const std::string& name, AnimatorUpdateMode mode = AnimatorUpdateMode::Normal) {
    root = GameObject::Create("Player");
    still = GameObject::Create("Still", root);
    group = still->AddComponent<CanvasGroup>();
    // Hidden up front, so that finding it active later proves that the show event ran.
    still->SetActive(false);
    GameObject* panel = GameObject::Create("Panel", root);
    panel->transform().AddRect();
    text = GameObject::Create("Text", panel);
    text->transform().AddRect();
    mark = GameObject::Create("Mark", root);
    figure = GameObject::Create("Figure", root)->AddComponent<Animator>();
    figure->SetController("Test/Figure");
    recorder = root->AddComponent<SignalRecorder>();
    source = root->AddComponent<AudioSource>();
    // A clip that cannot be loaded gives the source a null clip instead of reading an empty
    // result.
    source->SetClip(AudioClipCache::Get("audio/tone.wav").value.value_or(nullptr));
    // The tone lasts 0.1 s, less than one 0.25 s step. Without the loop the source would fall
    // silent on its own and the checks on it would say nothing about the timeline.
    source->SetLoop(true);
    auto* player = root->AddComponent<TimelinePlayer>();
    player->timeline = name;
    player->updateMode = mode;
    player->stopped.AddListener([this](TimelinePlayer&) { ++stops; });
    return player;
  }
  // Runs whole frames until the player's clock reaches the given time. The small margin keeps a
  // rounding error from costing one more frame, which would be 0.25 s too late.
  void StepTo(TimelinePlayer* player, double time) {
    StepUntil([&] { return player->time() >= time - 1e-9; }, 100, 0.25);
  }
  Vec2 TextAt() const { return text->transform().anchoredPosition(); }

  // As a member of this class it is built after the EngineTest base and destroyed before it.
  AudioSystem audio{AudioOptions{.backend = AudioBackend::Silent}};
  GameObject* root = nullptr;
  GameObject* still = nullptr;
  CanvasGroup* group = nullptr;
  GameObject* text = nullptr;
  GameObject* mark = nullptr;
  Animator* figure = nullptr;
  SignalRecorder* recorder = nullptr;
  AudioSource* source = nullptr;
  int stops = 0;
};

TEST_F(TimelineTest, EventsBeginWhenTheirTimeComesAndChangesFollowTheirCurves) {
  TimelinePlayer* player = MakePlayer("Test/Sequence");
  Step(1, 0.25);
  ASSERT_TRUE(player->isPlaying());
  EXPECT_DOUBLE_EQ(player->duration(), 4);
  EXPECT_TRUE(still->activeSelf());
  EXPECT_FLOAT_EQ(group->alpha, 0);
  EXPECT_TRUE(source->isPlaying());

  StepTo(player, 1);
  EXPECT_FLOAT_EQ(group->alpha, 0.5f);
  EXPECT_FLOAT_EQ(TextAt().x, 0) << "a move starts where its object stands";

  StepTo(player, 2);
  EXPECT_FLOAT_EQ(group->alpha, 1);
  // The move runs from 1 s to 3 s, so at 2 s it is half way from (0, 0) to (100, 50).
  EXPECT_FLOAT_EQ(TextAt().x, 50);
  EXPECT_FLOAT_EQ(TextAt().y, 25);
  // The scale runs from 1.5 s to 2.5 s, so its progress is 0.5 and the curve gives 1 - 0.5 * 0.5 =
  // 0.75 of the way.
  EXPECT_FLOAT_EQ(mark->transform().localScale().x, 1.75f) << "half way along EaseOutQuad from 1 to 2";
  // The trigger is set at 2 s; the animator gets one more frame to act on it before its state is
  // read.
  Step(1, 0.25);
  EXPECT_EQ(figure->GetCurrentStateInfo().name, "Smile");

  StepTo(player, 3);
  EXPECT_FALSE(still->activeSelf());
  EXPECT_EQ(recorder->signals, std::vector<std::string>{"Halfway"});
  EXPECT_FLOAT_EQ(mark->transform().localScale().z, 2);
  EXPECT_EQ(stops, 0);

  StepUntil([&] { return !player->isPlaying(); }, 100, 0.25);
  EXPECT_DOUBLE_EQ(player->time(), 4);
  EXPECT_EQ(stops, 1);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FLOAT_EQ(TextAt().x, 100);
  Step(4, 0.25);
  EXPECT_EQ(stops, 1) << "stopped is raised once";
}

// A frame that passes several events (a stall, or a test's long step) still runs every one of
// them in order, and changes it passed whole end on their end values.
TEST_F(TimelineTest, ALongFrameRunsEveryEventItPasses) {
  TimelinePlayer* player = MakePlayer("Test/Sequence", AnimatorUpdateMode::UnscaledTime);
  Step(1, 0.25);
  // Ten seconds are longer than the whole 4 s timeline, so the end is passed in the same frame as
  // the changes before it.
  Step(1, 10);
  EXPECT_FALSE(player->isPlaying());
  EXPECT_EQ(stops, 1);
  // Depends on the order: the show at 0 s has to run before the hide at 3 s, or the object would
  // end up visible.
  EXPECT_FALSE(still->activeSelf());
  EXPECT_FLOAT_EQ(group->alpha, 1);
  EXPECT_FLOAT_EQ(TextAt().y, 50);
  EXPECT_FLOAT_EQ(mark->transform().localScale().y, 2);
  EXPECT_EQ(recorder->signals, std::vector<std::string>{"Halfway"});
}

TEST_F(TimelineTest, StoppingRaisesTheEventAndHidingEndsThePlaySilently) {
  TimelinePlayer* player = MakePlayer("Test/Sequence");
  Step(1, 0.25);
  StepTo(player, 1);
  player->Stop();
  EXPECT_FALSE(player->isPlaying());
  EXPECT_EQ(stops, 1);
  Step(8, 0.25);
  EXPECT_FLOAT_EQ(group->alpha, 0.5f) << "nothing moves after the stop";

  // No frame runs between this call and the checks, so Play itself has to rewind the clock and
  // apply what happens at 0 s.
  player->Play();
  EXPECT_DOUBLE_EQ(player->time(), 0);
  EXPECT_FLOAT_EQ(group->alpha, 0) << "playing again starts over";
  // Hiding the object ends the play without raising stopped, so the count stays at the one from
  // Stop above.
  root->SetActive(false);
  EXPECT_FALSE(player->isPlaying());
  EXPECT_EQ(stops, 1);
}

TEST_F(TimelineTest, WhatAnEventCannotReachIsLoggedAndTheRestPlays) {
  std::vector<std::string> errors;
  // The sink writes into a local vector, so it has to be removed before the test returns. Each
  // line is copied, since a string_view does not own its text.
  int sink = Log::AddSink([&](LogLevel level, std::string_view line) {
    if (level == LogLevel::Error) errors.emplace_back(line);
  });
  TimelinePlayer* player = MakePlayer("Test/Gaps");
  StepUntil([&] { return stops == 1; }, 100, 0.25);
  Log::RemoveSink(sink);
  // Asserted, not expected, because the lines below index the vector. The errors come in the order
  // of their events.
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_NE(errors[0].find("\"Nowhere\""), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("nothing that shows"), std::string::npos) << errors[1];
  EXPECT_NE(errors[2].find("no animator"), std::string::npos) << errors[2];
  EXPECT_FLOAT_EQ(mark->transform().localPosition().x, 3) << "a change without duration jumps";
  EXPECT_FLOAT_EQ(mark->transform().localPosition().y, 4);
  EXPECT_FALSE(player->isPlaying());
}

// Whoever waits for the end of a timeline that cannot be read is not left waiting.
TEST_F(TimelineTest, ATimelineThatCannotBeReadStopsAtOnce) {
  TimelinePlayer* player = MakePlayer("Test/Missing");
  Step(1, 0.25);
  EXPECT_FALSE(player->isPlaying());
  EXPECT_EQ(stops, 1);
}

// Each case holds one mistake and the place the error has to name. An event at 2 s in a timeline
// of 1 s, for example, has to give "timelines/T.json: events[0].time:".
TEST(TimelineFileTest, MistakesFailTheFileNamingThePlace) {
  struct Case {
    const char* json;
    const char* place;
  } cases[] = {
      {R"({"events": []})", "duration"},
      {R"({"duration": 1, "events": [{"time": 2, "path": "", "action": "show"}]})", "events[0].time"},
      {R"({"duration": 1, "events": [{"time": 0, "path": "", "action": "jump"}]})", "events[0].action"},
      {R"({"duration": 1, "events": [{"time": 0, "action": "show"}]})", "events[0].path"},
      {R"({"duration": 1, "events": [{"time": 0, "path": "", "action": "show", "to": 1}]})", "events[0].to"},
      {R"({"duration": 1, "events": [{"time": 0, "path": "", "action": "fade"}]})", "events[0].to"},
      {R"({"duration": 1, "events": [{"time": 0, "path": "", "action": "move", "to": [1, 2, 3]}]})", "events[0].to"},
      {R"({"duration": 1, "events": [{"time": 0, "path": "", "action": "scale", "to": 1, "ease": "Wobble"}]})",
       "events[0].ease"},
      {R"({"duration": 1, "events": [{"time": 0, "path": "", "action": "fade", "to": 1, "duration": -1}]})",
       "events[0].duration"},
      {R"({"duration": 1, "events": [{"time": 0, "path": "", "action": "trigger"}]})", "events[0].name"},
      {R"({"duration": 1, "events": [{"time": 0, "path": "", "action": "fade", "to": 1, "name": "x"}]})",
       "events[0].name"},
  };
  for (const Case& c : cases) {
    AssetResult<Timeline> result = Timeline::Parse("timelines/T.json", nlohmann::json::parse(c.json));
    ASSERT_FALSE(result) << c.json;
    // The colon after the place keeps a longer field name from matching by its beginning.
    EXPECT_NE(result.error.find(std::string("timelines/T.json: ") + c.place + ":"), std::string::npos)
        << result.error;
  }
}

// B and C share the time 1, so only a sort that keeps equal elements in their written order gives
// A, B, C.
TEST(TimelineFileTest, EventsAreKeptInOrderOfTimeAndWrittenOrderWithin) {
  AssetResult<Timeline> result = Timeline::Parse("T", nlohmann::json::parse(R"({"duration": 2, "events": [
      {"time": 1, "path": "B", "action": "hide"},
      {"time": 0, "path": "A", "action": "show"},
      {"time": 1, "path": "C", "action": "scale", "to": [1, 2, 3], "from": 0.5}]})"));
  ASSERT_TRUE(result) << result.error;
  const std::vector<TimelineEvent>& events = result.value->Events();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].path, "A");
  EXPECT_EQ(events[1].path, "B");
  EXPECT_EQ(events[2].path, "C");
  EXPECT_FLOAT_EQ(events[2].to.z, 3);
  // A single number stands for all three axes, so 0.5 is found in y as well.
  EXPECT_FLOAT_EQ(events[2].from->y, 0.5f);
}

}  // namespace
}  // namespace engine
