#pragma once

namespace engine {

enum class AudioBackend {
  // The sound device through SDL_mixer when one opens, the silent backend otherwise.
  Automatic,
  // Never opens a device; tests and headless runs use this to stay independent of the machine.
  Silent,
};

// How the platform layer starts the audio system.
struct AudioOptions {
  AudioBackend backend = AudioBackend::Automatic;
  // What the device is asked for; it may grant another format, which clips are converted to.
  int frequency = 48000;
  int channels = 2;
  int bufferFrames = 1024;
  // Mixer channels opened at first; more are added whenever every one of them is busy.
  int mixerChannels = 16;
};

}  // namespace engine
