/*
 * Turns WAV or OGG Vorbis bytes, or a caller's float samples, into clips of interleaved 48 kHz
 * floats with one or two channels. Load reads a file and hands its bytes to Decode, which picks a
 * decoder by the leading bytes. Both decoders, and Create when the rate differs, go through
 * Convert, which uses RunStream once for format and channels and once more for the rate. A failing
 * step logs its reason and ends in a null pointer.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/audio/VorbisDecoder.h"
#include "engine/core/Debug.h"

namespace engine {

// Acts as a key: std::make_shared needs a public constructor, but the key's type is complete only
// here, so other source files cannot build a clip without the factories.
struct AudioClip::Private {};

// Counts from data_, since the parameter has been moved from by then. 96000 floats with 2 channels
// give 48000 samples. The channel count must not be zero; the factories pass 1 or 2.
AudioClip::AudioClip(const Private&, std::string name, std::vector<float> data, int channels)
    : name_(std::move(name)), data_(std::move(data)), channels_(channels) {
  samples_ = static_cast<int64_t>(data_.size()) / channels_;
}

namespace {

// Runs one SDL conversion over the whole input; false with a logged reason.
bool RunStream(const std::string& name, SDL_AudioFormat format, int channels, int rate, int outChannels, int outRate,
               const void* bytes, size_t length, std::vector<float>& out) {
  // Once the stream exists, failures are carried in `ok` instead of returning early, so that each
  // path reaches the free at the end.
  SDL_AudioStream* stream = SDL_NewAudioStream(format, static_cast<Uint8>(channels), rate, AUDIO_F32SYS,
                                               static_cast<Uint8>(outChannels), outRate);
  if (!stream) {
    Debug::LogWarningFormat("sound \"{}\": cannot convert: {}", name, SDL_GetError());
    return false;
  }
  // The flush tells SDL that no more input follows; without it the stream may hold converted
  // samples back.
  bool ok = SDL_AudioStreamPut(stream, bytes, static_cast<int>(length)) == 0 && SDL_AudioStreamFlush(stream) == 0;
  int available = ok ? SDL_AudioStreamAvailable(stream) : 0;
  int frameBytes = static_cast<int>(sizeof(float)) * outChannels;
  if (ok) {
    // Only whole frames are kept. With stereo output a frame is 8 bytes, so 20 available bytes
    // would give 2 frames, or 4 floats. The size is cut again below to what was really delivered.
    out.resize(static_cast<size_t>(available / frameBytes) * static_cast<size_t>(outChannels));
    int got = SDL_AudioStreamGet(stream, out.data(), static_cast<int>(out.size() * sizeof(float)));
    if (got < 0) ok = false;
    else out.resize(static_cast<size_t>(got / frameBytes) * static_cast<size_t>(outChannels));
  }
  if (!ok) Debug::LogWarningFormat("sound \"{}\": conversion failed: {}", name, SDL_GetError());
  SDL_FreeAudioStream(stream);
  return ok;
}

// Converts interleaved samples of any SDL format, channel count and rate to float at 48 kHz with
// one or two channels. Returns false with a logged reason.
bool Convert(const std::string& name, SDL_AudioFormat format, int channels, int rate, const void* bytes,
             size_t length, std::vector<float>& out, int& outChannels) {
  // The lower bounds also keep the divisions by frame size and rate below from dividing by zero.
  if (channels < 1 || channels > 8 || rate < 1000 || rate > 384000) {
    Debug::LogWarningFormat("sound \"{}\": unsupported format ({} channels, {} Hz)", name, channels, rate);
    return false;
  }
  // Mono stays mono; 2 to 8 channels become stereo. Set before the empty-input return, so an empty
  // clip gets a valid channel count too.
  outChannels = channels == 1 ? 1 : 2;
  out.clear();
  if (length == 0) return true;  // an empty clip is valid (it ends at once)
  const size_t bytesPerFrame = static_cast<size_t>(SDL_AUDIO_BITSIZE(format) / 8) * static_cast<size_t>(channels);
  const auto inFrames = static_cast<int64_t>(length / bytesPerFrame);
  // Rounds to the nearest frame by adding half the divisor: 1000 frames at 44100 Hz give (48000000
  // + 22050) / 44100 = 1088. The product needs 64 bits. Checking the result first means an
  // overlong sound is refused before any conversion work.
  const int64_t outFrames = (inFrames * AudioClip::kFrequency + rate / 2) / rate;
  if (outFrames > AudioClip::kMaxSamples) {
    Debug::LogWarningFormat("sound \"{}\": longer than {} seconds; not loaded", name,
                            AudioClip::kMaxSamples / AudioClip::kFrequency);
    return false;
  }
  // First the sample format and channels at the source rate (exact), then the rate.
  if (!RunStream(name, format, channels, rate, outChannels, rate, bytes, length, out)) return false;
  if (rate == AudioClip::kFrequency) return true;
  // SDL's resampler keeps its filter's last stretch back even when flushed: feed it silence past
  // the end and cut the result to the length the rate change gives.
  out.resize(out.size() + static_cast<size_t>(rate / 8 + 64) * static_cast<size_t>(outChannels), 0.0f);
  std::vector<float> resampled;
  if (!RunStream(name, AUDIO_F32SYS, outChannels, rate, outChannels, AudioClip::kFrequency, out.data(),
                 out.size() * sizeof(float), resampled))
    return false;
  // Cuts off the converted silence. One second at 44100 Hz is padded with 5576 frames and
  // resamples to roughly 54069, of which 48000 stay. The minimum keeps a shorter result from being
  // extended.
  resampled.resize(std::min(resampled.size(), static_cast<size_t>(outFrames) * static_cast<size_t>(outChannels)));
  out = std::move(resampled);
  return true;
}

// `bytes` with a "data" chunk that claims more than the file holds cut to what it holds: the WAV
// reader allocates what the chunk claims before it reads, so a 69-byte file could ask for
// gigabytes. A cut-short file still plays what it has.
std::vector<uint8_t> WithHonestDataSize(std::span<const uint8_t> bytes) {
  std::vector<uint8_t> out(bytes.begin(), bytes.end());
  // Reads four bytes, lowest first: 24 08 00 00 in hex is 0x0824, or 2084. The caller must make
  // sure that all four exist.
  auto le32 = [&](size_t at) {
    return uint32_t{out[at]} | uint32_t{out[at + 1]} << 8 | uint32_t{out[at + 2]} << 16 | uint32_t{out[at + 3]} << 24;
  };
  // Starts behind the 12 bytes of "RIFF", size and "WAVE". Each chunk has an 8-byte header of tag
  // and size; requiring all of it keeps the reads in range and `left` from wrapping below zero.
  for (size_t at = 12; at + 8 <= out.size();) {
    const uint32_t size = le32(at + 4);
    const size_t left = out.size() - at - 8;
    if (std::memcmp(out.data() + at, "data", 4) == 0) {
      // In a 69-byte file whose "data" header starts at 36, 69 - 36 - 8 = 25 bytes are left, so a
      // larger claim is rewritten as 25, 0, 0, 0.
      if (size > left)
        for (int i = 0; i < 4; ++i) out[at + 4 + static_cast<size_t>(i)] = static_cast<uint8_t>(left >> (8 * i));
      break;
    }
    // Another chunk that runs past the end leaves no place for a following header, so the bytes
    // stay as they are for SDL to judge.
    if (size > left) break;
    at += 8 + size + (size & 1);  // chunks are padded to an even length
  }
  return out;
}

std::shared_ptr<AudioClip> DecodeWav(const std::string& name, std::span<const uint8_t> original) {
  // SDL reads from this memory without copying it, so the vector must outlive `rw`. Decode's size
  // limit makes the cast to int below fit.
  const std::vector<uint8_t> bytes = WithHonestDataSize(original);
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_AudioSpec spec{};
  Uint8* buf = nullptr;
  Uint32 len = 0;
  // The argument 1 makes SDL close `rw` itself, also on failure. On success `buf` belongs to this
  // function.
  if (!rw || !SDL_LoadWAV_RW(rw, 1, &spec, &buf, &len)) {
    Debug::LogWarningFormat("sound \"{}\": not a readable WAV file: {}", name, SDL_GetError());
    return nullptr;
  }
  std::vector<float> pcm;
  int ch = 1;
  bool ok = Convert(name, spec.format, spec.channels, spec.freq, buf, len, pcm, ch);
  // Convert has copied what it needs into `pcm`, so the buffer is released before the result is
  // checked, for both outcomes.
  SDL_FreeWAV(buf);
  if (!ok) return nullptr;
  return std::make_shared<AudioClip>(AudioClip::Private{}, name, std::move(pcm), ch);
}

std::shared_ptr<AudioClip> DecodeOgg(const std::string& name, std::span<const uint8_t> bytes) {
  auto pcm = DecodeVorbis(name, bytes, AudioClip::kMaxSamples / AudioClip::kFrequency);
  if (!pcm) return nullptr;
  std::vector<float> out;
  int ch = 1;
  if (!Convert(name, AUDIO_F32SYS, pcm->channels, pcm->rate, pcm->samples.data(), pcm->samples.size() * sizeof(float),
               out, ch))
    return nullptr;
  return std::make_shared<AudioClip>(AudioClip::Private{}, name, std::move(out), ch);
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Decode(std::string name, std::span<const uint8_t> bytes) {
  // SDL takes lengths as int, so larger input is turned away before the decoders narrow its size.
  if (bytes.size() > static_cast<size_t>(INT32_MAX)) {
    Debug::LogWarningFormat("sound \"{}\": file too large", name);
    return nullptr;
  }
  // The length test comes first, so short or empty input fails the match instead of being read
  // past its end.
  auto starts = [&](const char* magic, size_t at) {
    size_t n = std::strlen(magic);
    return bytes.size() >= at + n && std::memcmp(bytes.data() + at, magic, n) == 0;
  };
  // "RIFF" also opens other container formats, hence the second tag at byte 8, behind the 4-byte
  // size.
  if (starts("RIFF", 0) && starts("WAVE", 8)) return DecodeWav(name, bytes);
  if (starts("OggS", 0)) return DecodeOgg(name, bytes);
  Debug::LogWarningFormat("sound \"{}\": neither WAV nor OGG Vorbis data", name);
  return nullptr;
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
  std::filesystem::path p(path);
  std::string name = p.stem().string();
  std::ifstream in(p, std::ios::binary);
  if (!in) {
    Debug::LogWarningFormat("sound file \"{}\" could not be opened", path);
    return nullptr;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return Decode(std::move(name), bytes);
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> interleaved, int channels,
                                             int frequency) {
  if (channels != 1 && channels != 2) {
    Debug::LogWarningFormat("sound \"{}\": {} channels; only 1 or 2 can be created", name, channels);
    return nullptr;
  }
  // Drops an incomplete last frame: 5 floats with 2 channels become 4.
  interleaved.resize(interleaved.size() - interleaved.size() % static_cast<size_t>(channels));
  // Samples already at 48 kHz are adopted without Convert, so its length limit does not apply to
  // them.
  if (frequency == kFrequency)
    return std::make_shared<AudioClip>(Private{}, std::move(name), std::move(interleaved), channels);
  std::vector<float> out;
  int ch = channels;
  if (!Convert(name, AUDIO_F32SYS, channels, frequency, interleaved.data(), interleaved.size() * sizeof(float), out, ch))
    return nullptr;
  return std::make_shared<AudioClip>(Private{}, std::move(name), std::move(out), ch);
}

bool AudioClip::GetData(std::span<float> out, int offsetSamples) const {
  if (offsetSamples < 0) return false;
  // The offset counts frames, not floats: sample 47 of a stereo clip starts at float 94. Asking
  // for 8 floats there from a clip of 100 fails, since 102 is past the end.
  size_t start = static_cast<size_t>(offsetSamples) * static_cast<size_t>(channels_);
  if (start + out.size() > data_.size()) return false;
  std::copy_n(data_.begin() + static_cast<std::ptrdiff_t>(start), out.size(), out.begin());
  return true;
}

}  // namespace engine
