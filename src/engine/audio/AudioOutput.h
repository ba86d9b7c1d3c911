#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOptions.h"

namespace engine {

// Where the audio system sends its voices. The system alone keeps what plays, where and how
// loud (positions advance with the frame time whichever output is in use); an output only
// makes that heard, so it is told whenever a voice starts, stops or changes.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;

  // Returns an empty text on success, otherwise why the output could not open.
  virtual std::string Open(const AudioOptions& options) = 0;
  virtual void Close() = 0;
  // For the start-up log line.
  virtual std::string Describe() const = 0;
  virtual bool IsDevice() const = 0;

  // Starts (or restarts) a voice at a sample frame of its clip. A looping voice plays on from
  // the start of the clip when it reaches the end.
  virtual void Start(int voice, const std::shared_ptr<const AudioClip>& clip, int64_t fromSample, bool loop,
                     float gain, bool paused) = 0;
  // Cuts a voice off at once.
  virtual void Stop(int voice) = 0;
  // Forgets a voice that reached the end of its clip, letting the device finish what it has
  // already queued of it instead of cutting it off.
  virtual void Release(int voice) = 0;
  virtual void SetGain(int voice, float gain) = 0;
  virtual void SetPaused(int voice, bool paused) = 0;
  // Called once per frame for housekeeping.
  virtual void Update() = 0;
};

}  // namespace engine
