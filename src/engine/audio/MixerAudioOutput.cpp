#include "engine/audio/MixerAudioOutput.h"

#include <SDL.h>

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/Log.h"

namespace engine {
namespace {

// A burst of effects may need more channels than the start-up count, but a runaway caller
// must not grow the mixer without end.
constexpr int MAX_MIXER_CHANNELS = 256;

int MixerVolume(float gain) {
  return std::clamp(static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME);
}

}  // namespace

MixerAudioOutput::~MixerAudioOutput() { Close(); }

std::string MixerAudioOutput::Open(const AudioOptions& options) {
  assert(!open_ && "the mixer output is already open");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return std::string("SDL audio did not start: ") + SDL_GetError();
  if (Mix_OpenAudio(options.frequency, AUDIO_S16SYS, options.channels, options.bufferFrames) != 0) {
    std::string error = std::string("no sound device opened: ") + Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return error;
  }
  Mix_QuerySpec(&frequency_, &format_, &channelCount_);
  frameBytes_ = SDL_AUDIO_BITSIZE(format_) / 8 * channelCount_;
  int count = std::clamp(options.mixerChannels, 1, MAX_MIXER_CHANNELS);
  Mix_AllocateChannels(count);
  channels_.assign(static_cast<size_t>(count), Channel{});
  // SDL announces every device already present as "added" when audio starts; those are not
  // changes of the configuration, so they must not reach the game as such.
  SDL_FlushEvents(SDL_AUDIODEVICEADDED, SDL_AUDIODEVICEREMOVED);
  open_ = true;
  return {};
}

void MixerAudioOutput::Close() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  for (Channel& channel : channels_) FreeChannel(channel);
  channels_.clear();
  channelOfVoice_.clear();
  converted_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  open_ = false;
}

std::string MixerAudioOutput::Describe() const {
  const char* driver = SDL_GetCurrentAudioDriver();
  return std::string("SDL_mixer on the \"") + (driver != nullptr ? driver : "?") + "\" driver at " +
         std::to_string(frequency_) + " Hz, " + std::to_string(channelCount_) + " channels";
}

MixerAudioOutput::Samples MixerAudioOutput::Converted(const std::shared_ptr<const AudioClip>& clip) {
  auto it = converted_.find(clip.get());
  if (it != converted_.end() && !it->second.source.expired()) return it->second.samples;
  std::erase_if(converted_, [](const auto& entry) { return entry.second.source.expired(); });

  SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(clip->channels()), clip->frequency(),
                                               format_, static_cast<Uint8>(channelCount_), frequency_);
  auto samples = std::make_shared<std::vector<Uint8>>();
  bool ok = stream != nullptr &&
            SDL_AudioStreamPut(stream, clip->pcm().data(), static_cast<int>(clip->pcm().size() * sizeof(int16_t))) == 0 &&
            SDL_AudioStreamFlush(stream) == 0;
  if (ok) {
    samples->resize(static_cast<size_t>(SDL_AudioStreamAvailable(stream)));
    int got = SDL_AudioStreamGet(stream, samples->data(), static_cast<int>(samples->size()));
    ok = got >= 0;
    samples->resize(ok ? static_cast<size_t>(got) / frameBytes_ * frameBytes_ : 0);
  }
  if (stream != nullptr) SDL_FreeAudioStream(stream);
  if (!ok || samples->empty()) {
    Log::Error("Audio: clip \"", clip->name(), "\" could not be converted for the device: ", SDL_GetError());
    return nullptr;
  }
  converted_[clip.get()] = ConvertedClip{clip, samples};
  return samples;
}

int MixerAudioOutput::PlayOnFreeChannel(Mix_Chunk* chunk, bool loop) {
  int index = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (index < 0 && static_cast<int>(channels_.size()) < MAX_MIXER_CHANNELS) {
    int grown = std::min(static_cast<int>(channels_.size()) * 2, MAX_MIXER_CHANNELS);
    Mix_AllocateChannels(grown);
    channels_.resize(static_cast<size_t>(grown));
    index = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  }
  return index;
}

void MixerAudioOutput::FreeChannel(Channel& channel) {
  // Freeing a chunk also halts any channel still playing it.
  if (channel.chunk != nullptr) Mix_FreeChunk(channel.chunk);
  channel = Channel{};
}

int MixerAudioOutput::IndexOf(int voice) const {
  auto it = channelOfVoice_.find(voice);
  return it == channelOfVoice_.end() ? -1 : it->second;
}

void MixerAudioOutput::Start(int voice, const std::shared_ptr<const AudioClip>& clip, int64_t fromSample, bool loop,
                             float gain, bool paused) {
  if (!open_) return;
  Stop(voice);
  Samples samples = Converted(clip);
  if (!samples) return;
  const int64_t frames = static_cast<int64_t>(samples->size()) / frameBytes_;
  const int64_t offset = std::clamp<int64_t>(fromSample * frequency_ / clip->frequency(), 0, frames - 1);
  const size_t offsetBytes = static_cast<size_t>(offset) * frameBytes_;
  Samples played = samples;
  const Uint8* start = samples->data() + offsetBytes;
  size_t length = samples->size() - offsetBytes;
  if (loop && offset > 0) {
    auto rotated = std::make_shared<std::vector<Uint8>>(samples->size());
    std::rotate_copy(samples->begin(), samples->begin() + static_cast<std::ptrdiff_t>(offsetBytes), samples->end(),
                     rotated->begin());
    played = rotated;
    start = rotated->data();
    length = rotated->size();
  }
  // The mixer only reads the samples; the chunk struct is ours and is freed with the channel.
  Mix_Chunk* chunk = Mix_QuickLoad_RAW(const_cast<Uint8*>(start), static_cast<Uint32>(length));
  if (chunk == nullptr) {
    Log::Error("Audio: clip \"", clip->name(), "\" could not be queued: ", Mix_GetError());
    return;
  }
  // The chunk starts silent and gets its gain once the channel is in the wanted state, so a
  // voice started paused is never heard for the moment between starting and pausing.
  Mix_VolumeChunk(chunk, 0);
  int index = PlayOnFreeChannel(chunk, loop);
  if (index < 0) {
    Log::Warning("Audio: no free mixer channel for \"", clip->name(), "\": ", Mix_GetError());
    Mix_FreeChunk(chunk);
    return;
  }
  if (paused) Mix_Pause(index);
  Mix_VolumeChunk(chunk, MixerVolume(gain));
  // The channel was free, so whatever it held before (a released voice, or one whose clip the
  // mixer finished a little before the frame clock did) is done with.
  Channel& channel = channels_[static_cast<size_t>(index)];
  if (channel.voice != 0) channelOfVoice_.erase(channel.voice);
  FreeChannel(channel);
  channel = Channel{voice, chunk, played};
  channelOfVoice_[voice] = index;
}

void MixerAudioOutput::Stop(int voice) {
  int index = IndexOf(voice);
  if (index < 0) return;
  Mix_HaltChannel(index);
  FreeChannel(channels_[static_cast<size_t>(index)]);
  channelOfVoice_.erase(voice);
}

void MixerAudioOutput::Release(int voice) {
  int index = IndexOf(voice);
  if (index < 0) return;
  channels_[static_cast<size_t>(index)].voice = 0;
  channelOfVoice_.erase(voice);
}

void MixerAudioOutput::SetGain(int voice, float gain) {
  int index = IndexOf(voice);
  if (index >= 0) Mix_VolumeChunk(channels_[static_cast<size_t>(index)].chunk, MixerVolume(gain));
}

void MixerAudioOutput::SetPaused(int voice, bool paused) {
  int index = IndexOf(voice);
  if (index < 0) return;
  if (paused)
    Mix_Pause(index);
  else
    Mix_Resume(index);
}

void MixerAudioOutput::Update() {
  for (size_t i = 0; i < channels_.size(); ++i)
    if (channels_[i].voice == 0 && channels_[i].chunk != nullptr && Mix_Playing(static_cast<int>(i)) == 0)
      FreeChannel(channels_[i]);
}

}  // namespace engine
