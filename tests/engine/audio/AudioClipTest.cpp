#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipCache.h"
#include "AudioTestClips.h"

namespace engine {
namespace {

using testsupport::WavBytes;

class AudioClipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Assets::SetRoot(EGO_TEST_FIXTURE_DIR "/engine");
    AudioClipCache::Clear();
  }
  void TearDown() override { AudioClipCache::Clear(); }
};

int PeakOf(const AudioClip& clip) {
  int peak = 0;
  for (int16_t s : clip.pcm()) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

// The committed fixtures hold the same 0.1 s stereo tone (440 Hz left, 660 Hz right, peak
// 8000) at 22050 Hz: the WAV as 16-bit PCM, the Ogg made from it with oggenc at the lowest
// quality. Vorbis keeps the exact sample count, so both decode to 2205 frames.
TEST_F(AudioClipTest, CommittedWavAndOggDecodeWithTheirLengthAndRate) {
  for (const char* name : {"audio/tone.wav", "audio/tone.ogg"}) {
    SCOPED_TRACE(name);
    auto result = AudioClip::Load(name);
    ASSERT_TRUE(result) << result.error;
    const AudioClip& clip = **result.value;
    EXPECT_EQ(clip.name(), name);
    EXPECT_EQ(clip.frequency(), 22050);
    EXPECT_EQ(clip.channels(), 2);
    EXPECT_EQ(clip.samples(), 2205);
    EXPECT_DOUBLE_EQ(clip.length(), 0.1);
    // Samples read with the wrong byte order or sign would come out loud noise, not this tone.
    EXPECT_NEAR(PeakOf(clip), 8000, 1500);
  }
}

TEST_F(AudioClipTest, WavLayoutsAreReadAsSixteenBitFrames) {
  struct Case {
    int frequency, channels, bits, frames;
  };
  for (Case c : {Case{11025, 1, 8, 100}, Case{44100, 2, 16, 333}, Case{8000, 1, 16, 1}}) {
    SCOPED_TRACE(testing::Message() << c.bits << " bits, " << c.channels << " channels");
    auto result = AudioClip::Decode("made.wav", WavBytes(c.frequency, c.channels, c.bits, c.frames));
    ASSERT_TRUE(result) << result.error;
    const AudioClip& clip = **result.value;
    EXPECT_EQ(clip.frequency(), c.frequency);
    EXPECT_EQ(clip.channels(), c.channels);
    EXPECT_EQ(clip.samples(), c.frames);
    // A quarter of full scale, whether it came from 8 or 16 bits.
    if (c.frames > 20) {
      EXPECT_NEAR(PeakOf(clip), 8192, 300);
    }
  }
}

TEST_F(AudioClipTest, UnreadableClipsAreErrorsThatNameThem) {
  std::string ogg = *Assets::ReadText("audio/tone.ogg").value;
  struct Case {
    const char* name;
    std::string bytes;  // empty: load the named asset
  };
  const Case cases[] = {
      {"audio/missing.wav", ""},
      {"../outside.wav", ""},
      {"noise.ogg", "this is not a sound file at all"},
      {"cut.ogg", ogg.substr(0, 200)},
      {"silent.wav", WavBytes(8000, 1, 16, 0)},
      {"cut.wav", WavBytes(8000, 1, 16, 100).substr(0, 30)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto result = c.bytes.empty() ? AudioClip::Load(c.name) : AudioClip::Decode(c.name, c.bytes);
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find(c.name), std::string::npos) << result.error;
  }
}

TEST_F(AudioClipTest, CacheSharesClipsAndReportsAMissingOneOnce) {
  auto first = AudioClipCache::Get("audio/tone.wav");
  auto second = AudioClipCache::Get("audio/tone.wav");
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first.value->get(), second.value->get());

  LogCapture log;
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(AudioClipCache::Get("audio/missing.wav"));
  const std::string& text = log.Text();
  size_t at = text.find("audio/missing.wav");
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(text.find("audio/missing.wav", text.find('\n', at)), std::string::npos) << text;

  // Another assets folder with a clip of the same name is not served from the cache.
  Assets::SetRoot(EGO_TEST_FIXTURE_DIR "/nowhere");
  EXPECT_FALSE(AudioClipCache::Get("audio/tone.wav"));
}

}  // namespace
}  // namespace engine
