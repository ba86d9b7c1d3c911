/*
 * Turns the bytes of a WAV or Ogg Vorbis file into one block of interleaved 16-bit samples. Load
 * fetches an asset's bytes and passes them to Decode, which picks a decoder by the leading bytes
 * and not by the file's name. Both decoders fill the same out-parameters and, on failure, return
 * false with an error text. A clip is built only from a non-empty block whose channel count and
 * rate were checked, so other code may divide by these and take one from the length.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

using ClipResult = AssetResult<std::shared_ptr<const AudioClip>>;

constexpr int MAX_CHANNELS = 8;

// The reason follows the quoted name, so each one is worded as the rest of a sentence, such as
// "contains no sound".
ClipResult Failure(const std::string& name, const std::string& why) {
  return {std::nullopt, "audio clip \"" + name + "\" " + why};
}

// The length is checked first, so short or empty input gives false and substr never gets an offset
// past the end, where it would throw. "WAVE" at offset 8 needs at least 12 bytes.
bool StartsWith(std::string_view bytes, size_t offset, std::string_view magic) {
  return bytes.size() >= offset + magic.size() && bytes.substr(offset, magic.size()) == magic;
}

// SDL reads every WAV encoding it knows (integer and float PCM, ADPCM, A-law, mu-law) into one
// of its sample formats; the clip keeps 16-bit samples, so other formats are converted here.
bool DecodeWav(std::string_view bytes, int& frequency, int& channels, std::vector<int16_t>& pcm, std::string& error) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_AudioSpec format;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  // The 1 makes SDL close the stream itself, so it is not closed here on either path.
  if (rw == nullptr || SDL_LoadWAV_RW(rw, 1, &format, &buffer, &length) == nullptr) {
    error = std::string("is not a readable WAV file: ") + SDL_GetError();
    return false;
  }
  frequency = format.freq;
  channels = format.channels;
  // The buffer now belongs to this function, and every way out from here has to free it.
  if (channels < 1 || channels > MAX_CHANNELS || frequency <= 0) {
    SDL_FreeWAV(buffer);
    error = "has an unsupported layout (" + std::to_string(channels) + " channels at " + std::to_string(frequency) + " Hz)";
    return false;
  }
  // An empty data block is no decoding error; the samples stay empty and Decode refuses the clip.
  if (length == 0) {
    SDL_FreeWAV(buffer);
    return true;
  }
  SDL_AudioCVT cvt;
  // Rate and channel count are the same on both sides, so only the sample format changes.
  int built = SDL_BuildAudioCVT(&cvt, format.format, format.channels, format.freq, AUDIO_S16SYS, format.channels, format.freq);
  if (built < 0) {
    SDL_FreeWAV(buffer);
    error = std::string("has a sample format that cannot be converted: ") + SDL_GetError();
    return false;
  }
  // SDL converts in place and the data may grow: 1000 bytes of 8-bit samples become 2000 bytes of
  // 16-bit ones. Hence the room for len_mult times the input, and never less than the input
  // itself.
  std::vector<Uint8> work(static_cast<size_t>(length) * std::max(1, cvt.len_mult));
  std::memcpy(work.data(), buffer, length);
  SDL_FreeWAV(buffer);
  size_t converted = length;
  // A result of 0 means the samples already have the wanted format and are used as copied.
  if (built == 1) {
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (SDL_ConvertAudio(&cvt) != 0) {
      error = std::string("could not be converted: ") + SDL_GetError();
      return false;
    }
    converted = static_cast<size_t>(cvt.len_cvt);
  }
  size_t frameBytes = sizeof(int16_t) * static_cast<size_t>(channels);
  // The division drops an incomplete last frame: 4002 bytes of stereo, at 4 bytes a frame, give
  // 1000 frames and so 2000 samples.
  pcm.resize(converted / frameBytes * channels);
  std::memcpy(pcm.data(), work.data(), pcm.size() * sizeof(int16_t));
  return true;
}

// The Vorbis decoder reads from the asset's bytes in memory through these callbacks.
struct MemoryFile {
  std::string_view bytes;
  // Stays between 0 and the size of the bytes, which keeps the subtraction in MemoryRead from
  // wrapping around.
  size_t position = 0;
};

// Follows fread: it copies whole items only and returns their count, which falls to 0 at the end
// of the bytes.
size_t MemoryRead(void* out, size_t size, size_t count, void* source) {
  auto* file = static_cast<MemoryFile*>(source);
  if (size == 0) return 0;
  size_t items = std::min(count, (file->bytes.size() - file->position) / size);
  std::memcpy(out, file->bytes.data() + file->position, items * size);
  file->position += items * size;
  return items;
}

// Follows fseek: a target outside the bytes returns -1 and leaves the position alone. The end
// itself is a valid target.
int MemorySeek(void* source, ogg_int64_t offset, int whence) {
  auto* file = static_cast<MemoryFile*>(source);
  ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(file->position)
                                                                 : static_cast<ogg_int64_t>(file->bytes.size());
  ogg_int64_t target = base + offset;
  if (target < 0 || target > static_cast<ogg_int64_t>(file->bytes.size())) return -1;
  file->position = static_cast<size_t>(target);
  return 0;
}

long MemoryTell(void* source) { return static_cast<long>(static_cast<MemoryFile*>(source)->position); }

bool DecodeVorbis(std::string_view bytes, int& frequency, int& channels, std::vector<int16_t>& pcm, std::string& error) {
  MemoryFile file{bytes};
  // There is no close callback because the bytes belong to the caller.
  ov_callbacks callbacks{MemoryRead, MemorySeek, nullptr, MemoryTell};
  OggVorbis_File vorbis;
  if (int code = ov_open_callbacks(&file, &vorbis, nullptr, 0, callbacks); code < 0) {
    error = "is not a readable Ogg Vorbis file (decoder error " + std::to_string(code) + ")";
    return false;
  }
  vorbis_info* info = ov_info(&vorbis, -1);
  frequency = static_cast<int>(info->rate);
  channels = info->channels;
  bool ok = channels >= 1 && channels <= MAX_CHANNELS && frequency > 0;
  if (!ok) error = "has an unsupported layout (" + std::to_string(channels) + " channels at " + std::to_string(frequency) + " Hz)";
  const int bigEndian = SDL_BYTEORDER == SDL_BIG_ENDIAN ? 1 : 0;
  std::vector<char> block(16384);
  // Failures in the loop set ok and break instead of returning, so that ov_clear runs on every
  // path after a successful open.
  while (ok) {
    int link = 0;
    // Asks for signed 2-byte samples in the machine's own byte order, so the block can be copied
    // straight into int16_t.
    long got = ov_read(&vorbis, block.data(), static_cast<int>(block.size()), bigEndian, 2, 1, &link);
    if (got == 0) break;
    if (got < 0) {
      error = "is damaged (decoder error " + std::to_string(got) + " after " +
              std::to_string(pcm.size() / channels) + " samples)";
      ok = false;
      break;
    }
    // A chained file may change its layout between links; one clip has a single layout.
    vorbis_info* linkInfo = ov_info(&vorbis, link);
    if (linkInfo->channels != channels || linkInfo->rate != frequency) {
      error = "changes its channel count or rate part-way through";
      ok = false;
      break;
    }
    // ov_read may return less than a full block, and counts in bytes: 4096 bytes add 2048 samples.
    size_t before = pcm.size();
    pcm.resize(before + static_cast<size_t>(got) / sizeof(int16_t));
    std::memcpy(pcm.data() + before, block.data(), static_cast<size_t>(got));
  }
  ov_clear(&vorbis);
  return ok;
}

}  // namespace

ClipResult AudioClip::Load(std::string_view assetName) {
  AssetResult<std::string> bytes = Assets::ReadText(assetName);
  if (!bytes) return {std::nullopt, "audio clip: " + bytes.error};
  return Decode(std::string(assetName), *bytes.value);
}

ClipResult AudioClip::Decode(std::string name, std::string_view bytes) {
  int frequency = 0;
  int channels = 0;
  std::vector<int16_t> pcm;
  std::string error;
  bool ok;
  if (StartsWith(bytes, 0, "RIFF") && StartsWith(bytes, 8, "WAVE")) {
    ok = DecodeWav(bytes, frequency, channels, pcm, error);
  } else if (StartsWith(bytes, 0, "OggS")) {
    ok = DecodeVorbis(bytes, frequency, channels, pcm, error);
  } else {
    return Failure(name, "is neither a WAV nor an Ogg Vorbis file");
  }
  if (!ok) return Failure(name, error);
  // An empty clip has no position to play from or loop back to.
  if (pcm.empty()) return Failure(name, "contains no sound");
  // The constructor is private, which rules out make_shared.
  return {std::shared_ptr<const AudioClip>(new AudioClip(std::move(name), frequency, channels, std::move(pcm))), {}};
}

}  // namespace engine
