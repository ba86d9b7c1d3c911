#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"

namespace {

// A mono 16-bit WAV file of the given length, silent, built in memory.
std::string SilentWav(int frequency, int frames) {
  auto put = [](std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  };
  std::string out = "RIFF";
  put(out, 36 + frames * 2, 4);
  out += "WAVEfmt ";
  for (uint32_t v : {16u, 1u << 16 | 1u}) put(out, v, 4);
  put(out, static_cast<uint32_t>(frequency), 4);
  put(out, static_cast<uint32_t>(frequency * 2), 4);
  put(out, 2u | 16u << 16, 4);
  out += "data";
  put(out, static_cast<uint32_t>(frames * 2), 4);
  out.append(static_cast<size_t>(frames) * 2, '\0');
  return out;
}

// The audio system's share of a frame while 32 voices (music and overlapping effects) play.
void BM_AudioFrameWith32Voices(benchmark::State& state) {
  engine::Engine engine;
  engine::AudioSystem audio{engine::AudioOptions{.backend = engine::AudioBackend::Silent}};
  auto clip = *engine::AudioClip::Decode("loop.wav", SilentWav(44100, 44100)).value;
  for (int i = 0; i < 32; ++i) audio.Play(clip, i * 1000.0, true, 1, false);
  for (auto _ : state) audio.Advance(1.0 / 60);
}
BENCHMARK(BM_AudioFrameWith32Voices);

// Decoding a ten-second WAV clip, as a scene does for each clip it loads first.
void BM_AudioDecodeTenSecondWav(benchmark::State& state) {
  std::string bytes = SilentWav(44100, 441000);
  for (auto _ : state) benchmark::DoNotOptimize(engine::AudioClip::Decode("ten.wav", bytes));
}
BENCHMARK(BM_AudioDecodeTenSecondWav);

}  // namespace
