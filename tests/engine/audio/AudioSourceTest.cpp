/*
 * Checks how a source and the listeners turn into the voices that the audio system plays. The
 * AudioTest fixture supplies the source, its clip and the system; tests act on the components,
 * step frames and then read timeSamples or the gains and positions from Voices. The clip is one
 * second of 8000 samples, so a frame of 1/60 s moves a position by about 133. Positions are
 * compared with a tolerance of one sample, because a frame is not a whole number of samples.
 */
#include <gtest/gtest.h>

#include "AudioTest.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {
namespace {

using AudioSourceTest = testsupport::AudioTest;
using testsupport::ToneClip;

TEST_F(AudioSourceTest, PlayPauseAndStopState) {
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  // Thirty frames are half a second, so 4000 samples. The 15 frames after the pause add 2000 more.
  Step(30);
  EXPECT_NEAR(source->timeSamples(), 4000, 1);

  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  Step(30);
  EXPECT_NEAR(source->timeSamples(), 4000, 1) << "a paused source keeps its place";
  source->UnPause();
  EXPECT_TRUE(source->isPlaying());
  Step(15);
  EXPECT_NEAR(source->timeSamples(), 6000, 1);

  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->timeSamples(), 0);
  // Stopping gives up the voice as well as rewinding, where a pause keeps the place.
  EXPECT_TRUE(audio.Voices().empty());
  source->Play();
  EXPECT_EQ(source->timeSamples(), 0) << "playing again after a stop starts from the beginning";
}

// Positions follow real frame time: the clip is one second long and a frame is 1/60 s.
TEST_F(AudioSourceTest, PositionAdvancesWithFramesAndWrapsWhenLooping) {
  struct Case {
    bool loop;
    double timeScale;
    int frames;
    bool playing;
    int64_t position;
  };
  // Looping positions wrap at 8000: 75 frames are 10000 samples and leave 2000, and 165 frames are
  // 22000 and leave 6000 after two rounds.
  const Case cases[] = {
      {false, 1, 30, true, 4000},
      {false, 1, 59, true, 7866},
      {false, 1, 60, false, 0},  // a single play ends at the clip's length and rewinds
      {true, 1, 75, true, 2000},
      {true, 1, 165, true, 6000},
      {false, 0, 30, true, 4000},  // frozen game time does not hold the sound back
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "loop " << c.loop << ", scale " << c.timeScale << ", " << c.frames << " frames");
    Time::SetTimeScale(c.timeScale);
    source->SetLoop(c.loop);
    source->Play();
    Step(c.frames);
    EXPECT_EQ(source->isPlaying(), c.playing);
    EXPECT_NEAR(source->timeSamples(), c.position, 1);
    // A play that reached its end must also have given up its voice, not just report that it
    // stopped.
    EXPECT_EQ(audio.Voices().size(), c.playing ? 1u : 0u);
    // Rewinds the source, so the next case starts from 0 again.
    source->Stop();
  }
}

TEST_F(AudioSourceTest, PositionSetWhileStoppedOrPlaying) {
  source->SetTimeSamples(6000);
  EXPECT_EQ(source->timeSamples(), 6000);
  source->Play();
  EXPECT_EQ(source->timeSamples(), 6000) << "the next play starts where the position was set";
  // Twelve frames are 0.2 s, or 1600 samples on top of 6000.
  Step(12);
  EXPECT_NEAR(source->timeSamples(), 7600, 1);

  source->SetTimeSamples(1000);
  EXPECT_EQ(source->timeSamples(), 1000);
  Step(15);
  EXPECT_NEAR(source->timeSamples(), 3000, 1);

  LogCapture log;
  // A position past the end is held to the last sample, RATE - 1, and logged with the clip's name.
  source->SetTimeSamples(RATE + 50);
  EXPECT_EQ(source->timeSamples(), RATE - 1);
  EXPECT_TRUE(log.Contains("outside \"second.wav\"")) << log.Text();
}

TEST_F(AudioSourceTest, VolumeMuteAndListenerMakeWhatIsHeard) {
  auto* listener = source->gameObject()->AddComponent<AudioListener>();
  source->SetVolume(0.5f);
  source->Play();
  source->PlayOneShot(clip, 0.5f);
  // Reads the gains afresh at each call, in the order the voices were started: the source's own
  // play first, then the one-shot.
  auto gains = [&] {
    std::vector<float> out;
    for (const AudioVoiceInfo& v : audio.Voices()) out.push_back(v.gain);
    return out;
  };
  // A voice's gain is the product of its volumes. The one-shot has its own 0.5 times the source's
  // 0.5, and a listener at 0.5 halves both again. No frame runs in between, so a change has to
  // reach playing voices at once.
  EXPECT_EQ(gains(), (std::vector<float>{0.5f, 0.25f}));
  listener->SetVolume(0.5f);
  EXPECT_EQ(gains(), (std::vector<float>{0.25f, 0.125f}));
  source->SetMute(true);
  EXPECT_EQ(gains(), (std::vector<float>{0, 0}));
  EXPECT_TRUE(source->isPlaying()) << "a muted source plays on, unheard";
  source->SetMute(false);
  // Held to 1, so with the listener still at 0.5 the gains come to 0.5 and 0.25.
  source->SetVolume(3);
  EXPECT_EQ(source->volume(), 1);
  EXPECT_EQ(gains(), (std::vector<float>{0.5f, 0.25f}));

  // Nothing has been stepped since Play, so both voices still stand at 0 and have to stay there
  // for the whole half second.
  listener->SetPause(true);
  Step(30);
  for (const AudioVoiceInfo& v : audio.Voices()) EXPECT_EQ(v.position, 0) << "the listener's pause holds every voice";
  listener->SetPause(false);
  Step(30);
  EXPECT_NEAR(source->timeSamples(), 4000, 1);
}

// A scene's listener that silences or pauses everything must not keep doing so once its
// object is gone; a listener enabled earlier, such as a persistent one, is heard again.
TEST_F(AudioSourceTest, AListenerThatGoesHandsTheSoundBack) {
  // The three ways a listener can go. Each has to hand back both its volume and its pause.
  enum class Leave { Disable, Hide, Destroy };
  struct Case {
    const char* label;
    Leave leave;
    bool earlierListener;
    // The gain expected once the scene's listener has gone: 1 without another listener, or the
    // volume of the one enabled before it.
    float gain;
  };
  const Case cases[] = {
      {"disabled, none before", Leave::Disable, false, 1},
      {"hidden, none before", Leave::Hide, false, 1},
      {"destroyed, none before", Leave::Destroy, false, 1},
      {"destroyed, one before", Leave::Destroy, true, 0.5f},
  };
  // One looping voice runs through all the cases; a single play would end and leave Voices()[0]
  // with nothing to read.
  source->SetLoop(true);
  source->Play();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    AudioListener* earlier = nullptr;
    if (c.earlierListener) {
      earlier = GameObject::Create("Persistent")->AddComponent<AudioListener>();
      earlier->SetVolume(0.5f);
    }
    // Created after the persistent listener, so this one is enabled last and takes over.
    auto* scene = GameObject::Create("SceneEar")->AddComponent<AudioListener>();
    scene->SetVolume(0);
    scene->SetPause(true);
    ASSERT_EQ(audio.Voices().size(), 1u);
    EXPECT_EQ(audio.Voices()[0].gain, 0);
    EXPECT_TRUE(audio.paused());
    if (earlier != nullptr) {
      earlier->SetVolume(0.75f);
      EXPECT_EQ(audio.Voices()[0].gain, 0) << "only the listener enabled last is heard";
      earlier->SetVolume(0.5f);
    }

    switch (c.leave) {
      case Leave::Disable: scene->SetEnabled(false); break;
      case Leave::Hide: scene->gameObject()->SetActive(false); break;
      case Leave::Destroy: GameObject::Destroy(scene->gameObject()); break;
    }
    // Gives a destroyed object a frame to go before the result is read.
    Step();
    EXPECT_EQ(audio.Voices()[0].gain, c.gain);
    EXPECT_FALSE(audio.paused()) << "a listener that goes takes its pause with it";
    // A disabled or hidden listener still exists and is removed here. In the Destroy case the
    // object is already gone and its pointer must not be used again.
    if (c.leave != Leave::Destroy) GameObject::Destroy(scene->gameObject());
    if (earlier != nullptr) GameObject::Destroy(earlier->gameObject());
    Step();
    EXPECT_EQ(audio.Voices()[0].gain, 1) << "with every listener gone everything plays at full volume";
  }
}

TEST_F(AudioSourceTest, OneShotsOverlapEndOnTheirOwnAndStopWithTheSource) {
  // A quarter of a second, which is 15 frames. The second blip starts 5 frames after the first, so
  // after 12 more the first has run 17 and ended, while the second is still sounding beside the
  // loop.
  auto blip = ToneClip("blip.wav", RATE, RATE / 4);
  source->SetLoop(true);
  source->Play();
  source->PlayOneShot(blip);
  Step(5);
  source->PlayOneShot(blip);
  EXPECT_EQ(audio.Voices().size(), 3u);
  Step(12);
  EXPECT_EQ(audio.Voices().size(), 2u) << "the first blip has ended";
  EXPECT_TRUE(source->isPlaying());
  // Takes the running one-shot down together with the source's own play.
  source->Stop();
  EXPECT_TRUE(audio.Voices().empty());
}

TEST_F(AudioSourceTest, InactiveSourcesFallSilentAndRefuseToPlay) {
  source->Play();
  source->PlayOneShot(clip);
  source->gameObject()->SetActive(false);
  EXPECT_TRUE(audio.Voices().empty());
  LogCapture log;
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(log.Contains("cannot play while disabled")) << log.Text();

  source->gameObject()->SetActive(true);
  source->Play();
  GameObject::Destroy(source->gameObject());
  // One frame is far less than the one-second clip, so the voice can only be gone because its
  // source was destroyed.
  Step();
  EXPECT_TRUE(audio.Voices().empty());
}

TEST_F(AudioSourceTest, ChangingTheClipStops) {
  source->Play();
  source->SetClip(ToneClip("other.wav", RATE, 100));
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->clip()->name(), "other.wav");
}

TEST_F(AudioSourceTest, SceneFileSetsFieldsAndAMissingClipIsReportedNotFatal) {
  // Has to exist before the scene loads, or the report about the missing clip would not be
  // captured.
  LogCapture log;
  engine.scenes().LoadScene("AudioRoom");
  Step();
  auto* music = GameObject::FindByName("Music")->GetComponent<AudioSource>();
  auto* broken = GameObject::FindByName("Broken")->GetComponent<AudioSource>();
  EXPECT_TRUE(music->isPlaying());
  EXPECT_TRUE(music->loop());
  EXPECT_EQ(music->clip()->samples(), 2205);
  // Just one voice: the source with the missing clip gets none, while the rest of the scene plays.
  ASSERT_EQ(audio.Voices().size(), 1u);
  EXPECT_FLOAT_EQ(audio.Voices()[0].gain, 0.25f) << "source volume 0.5 under listener volume 0.5";
  EXPECT_FALSE(broken->isPlaying());
  EXPECT_TRUE(log.Contains("audio/missing.wav")) << log.Text();
}

}  // namespace
}  // namespace engine
