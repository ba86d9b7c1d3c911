#include <SDL.h>
#include <gtest/gtest.h>

#include "AudioTest.h"
#include "engine/Log.h"

namespace engine {
namespace {

using AudioSystemTest = testsupport::AudioTest;
using testsupport::ToneClip;

TEST_F(AudioSystemTest, ResetRestartsEveryVoiceWhereItWas) {
  auto* looping = GameObject::Create("Loop")->AddComponent<AudioSource>();
  looping->SetClip(clip);
  looping->SetLoop(true);
  auto* paused = GameObject::Create("Paused")->AddComponent<AudioSource>();
  paused->SetClip(clip);
  looping->Play();
  Step(50);
  source->Play();
  paused->Play();
  Step(20);
  paused->Pause();
  Step(20);  // the loop has wrapped, the single play is two thirds in, the paused one waits
  std::vector<AudioVoiceInfo> before = audio.Voices();
  ASSERT_EQ(before.size(), 3u);

  std::vector<bool> notices;
  audio.AddConfigurationChangedHandler([&](bool deviceWasChanged) { notices.push_back(deviceWasChanged); });
  audio.Reset();
  EXPECT_EQ(notices, (std::vector<bool>{false}));
  std::vector<AudioVoiceInfo> after = audio.Voices();
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(after[i].id, before[i].id);
    EXPECT_EQ(after[i].position, before[i].position);
    EXPECT_EQ(after[i].paused, before[i].paused);
  }
  EXPECT_NEAR(looping->timeSamples(), 4000, 1);
  EXPECT_NEAR(source->timeSamples(), 5333, 1);
  EXPECT_NEAR(paused->timeSamples(), 2666, 1);
  Step(15);
  EXPECT_NEAR(looping->timeSamples(), 6000, 1) << "the restarted voices go on from where they were";
  EXPECT_NEAR(source->timeSamples(), 7333, 1);
  EXPECT_NEAR(paused->timeSamples(), 2666, 1);
  Step(6);
  EXPECT_FALSE(source->isPlaying()) << "the single play still ends at its length";
}

TEST_F(AudioSystemTest, PlaybackDeviceEventsRaiseTheNotice) {
  std::vector<bool> notices;
  int handler = audio.AddConfigurationChangedHandler([&](bool deviceWasChanged) { notices.push_back(deviceWasChanged); });
  struct Case {
    Uint32 type;
    Uint8 capture;
    bool raises;
  };
  for (Case c : {Case{SDL_AUDIODEVICEADDED, 0, true}, Case{SDL_AUDIODEVICEREMOVED, 0, true},
                 Case{SDL_AUDIODEVICEADDED, 1, false}, Case{SDL_KEYDOWN, 0, false}}) {
    SCOPED_TRACE(testing::Message() << "event " << c.type << ", capture " << int(c.capture));
    notices.clear();
    SDL_Event event{};
    event.type = c.type;
    event.adevice.iscapture = c.capture;
    EXPECT_EQ(audio.HandleEvent(event), c.raises);
    EXPECT_EQ(notices, c.raises ? std::vector<bool>{true} : std::vector<bool>{});
  }
  audio.RemoveConfigurationChangedHandler(handler);
  notices.clear();
  audio.RaiseConfigurationChanged(true);
  EXPECT_TRUE(notices.empty());
}

// The way a game answers a device change: reset, ignoring the notice that the reset itself
// raises, and restore its music afterwards.
TEST_F(AudioSystemTest, HandlerMayResetFromInsideTheNotice) {
  source->SetLoop(true);
  source->Play();
  Step(30);
  bool resetting = false;
  int resets = 0;
  audio.AddConfigurationChangedHandler([&](bool) {
    if (resetting) {
      resetting = false;
      return;
    }
    resetting = true;
    ++resets;
    audio.Reset();
  });
  audio.RaiseConfigurationChanged(true);
  EXPECT_EQ(resets, 1);
  EXPECT_FALSE(resetting) << "the reset's own notice arrived";
  EXPECT_NEAR(source->timeSamples(), 4000, 1);
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSystemTest, ForcedSilentBackendSaysSo) {
  EXPECT_FALSE(audio.usingDevice());
  EXPECT_EQ(audio.backendDescription(), "the silent backend");
}

// The test runner sets SDL_AUDIODRIVER=dummy, which may or may not open a device; either way
// the automatic choice is logged and voices are tracked the same. When the device opens,
// this drives the mixer: conversion, starting part-way, rotated loops, more voices than the
// first channels, a reset and the end of single plays.
TEST(AudioBackendChoiceTest, AutomaticUsesTheDeviceWhenItOpensAndTracksVoicesEitherWay) {
  Engine engine;
  LogCapture log;
  AudioSystem audio{AudioOptions{.mixerChannels = 2}};
  EXPECT_TRUE(log.Contains(audio.usingDevice() ? "Audio: playing through SDL_mixer" : "using the silent backend"))
      << log.Text();

  auto music = ToneClip("music.wav", 22050, 22050);
  auto blip = ToneClip("blip.wav", 11025, 1000);
  int loop = audio.Play(music, 11025, true, 0.5f, false);
  std::vector<int> blips;
  for (int i = 0; i < 5; ++i) blips.push_back(audio.Play(blip, 0, false, 1, false));
  audio.SetPaused(blips[0], true);
  engine.StepFrames(30);
  EXPECT_NEAR(audio.Voice(loop)->position, 0, 1) << "half the clip, from the middle, wraps to the start";
  EXPECT_TRUE(audio.Voice(blips[0]));
  EXPECT_FALSE(audio.Voice(blips[1])) << "a single play of 1000 samples at 11025 Hz has ended";
  audio.Seek(loop, 5000);
  audio.Reset();
  EXPECT_NEAR(audio.Voice(loop)->position, 5000, 1);
  audio.SetLoop(loop, false);
  audio.Stop(blips[0]);
  engine.StepFrames(60);
  EXPECT_TRUE(audio.Voices().empty());
}

}  // namespace
}  // namespace engine
