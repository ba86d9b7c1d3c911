#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace testsupport {

// The bytes of a PCM WAV file holding a quiet 440 Hz tone, built in memory so that a test
// can choose the exact layout and length it checks.
inline std::string WavBytes(int frequency, int channels, int bits, int frames) {
  auto put = [](std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  };
  const int blockAlign = channels * bits / 8;
  const uint32_t dataBytes = static_cast<uint32_t>(frames * blockAlign);
  std::string out = "RIFF";
  put(out, 36 + dataBytes, 4);
  out += "WAVEfmt ";
  put(out, 16, 4);
  put(out, 1, 2);  // integer PCM
  put(out, static_cast<uint32_t>(channels), 2);
  put(out, static_cast<uint32_t>(frequency), 4);
  put(out, static_cast<uint32_t>(frequency * blockAlign), 4);
  put(out, static_cast<uint32_t>(blockAlign), 2);
  put(out, static_cast<uint32_t>(bits), 2);
  out += "data";
  put(out, dataBytes, 4);
  for (int i = 0; i < frames; ++i) {
    double value = 0.25 * std::sin(2 * M_PI * 440 * i / frequency);
    for (int c = 0; c < channels; ++c) {
      if (bits == 8)
        put(out, static_cast<uint32_t>(std::lround(128 + 127 * value)), 1);
      else
        put(out, static_cast<uint32_t>(static_cast<int16_t>(std::lround(32767 * value))), 2);
    }
  }
  return out;
}

// A mono 16-bit clip of the given length, decoded from WAV bytes built in memory.
inline std::shared_ptr<const engine::AudioClip> ToneClip(const std::string& name, int frequency, int frames) {
  auto result = engine::AudioClip::Decode(name, WavBytes(frequency, 1, 16, frames));
  return result ? *result.value : nullptr;
}

}  // namespace testsupport
