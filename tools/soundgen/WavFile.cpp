/*
 * Converts between float stereo buffers and WAV bytes held in a string. EncodeWav writes a fixed
 * 44-byte header followed by interleaved samples; DecodeWav walks the chunks of a file, so it also
 * accepts files with extra chunks before the data. The Put and Get helpers build little-endian
 * values byte by byte, independent of the machine's byte order.
 */
#include "tools/soundgen/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace soundgen {

namespace {

void Put16(std::string& s, uint16_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>(v >> 8));
}
void Put32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
uint32_t Get32(const std::string& s, size_t at) {
  uint32_t v = 0;
  // The cast to unsigned char stops bytes of 0x80 and above from being sign-extended into the
  // higher bits.
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s[at + i]);
  return v;
}
uint16_t Get16(const std::string& s, size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(s[at]) | (static_cast<unsigned char>(s[at + 1]) << 8));
}
int16_t ToPcm(float x) {
  // 1.0 becomes 32767 and -1.0 becomes -32767; 1.2 would be 39320 and is clamped to 32767.
  long v = std::lround(static_cast<double>(x) * 32767.0);
  return static_cast<int16_t>(std::clamp(v, -32768L, 32767L));
}

}  // namespace

std::string EncodeWav(const AudioBuffer& a) {
  const uint32_t frames = static_cast<uint32_t>(a.frames());
  const uint32_t dataBytes = frames * 4;
  std::string s;
  s.reserve(44 + dataBytes);
  s += "RIFF";
  // The RIFF size leaves out its own 8-byte chunk header: 44 - 8 = 36, plus the samples.
  Put32(s, 36 + dataBytes);
  s += "WAVEfmt ";
  Put32(s, 16);
  Put16(s, 1);  // PCM
  Put16(s, 2);
  Put32(s, kSampleRate);
  Put32(s, kSampleRate * 4);
  Put16(s, 4);
  Put16(s, 16);
  s += "data";
  Put32(s, dataBytes);
  for (uint32_t i = 0; i < frames; ++i) {
    Put16(s, static_cast<uint16_t>(ToPcm(a.left[i])));
    Put16(s, static_cast<uint16_t>(ToPcm(a.right[i])));
  }
  return s;
}

std::optional<WavInfo> DecodeWav(const std::string& b) {
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return std::nullopt;
  WavInfo info;
  bool haveFmt = false;
  size_t at = 12;
  while (at + 8 <= b.size()) {
    const std::string id = b.substr(at, 4);
    const uint32_t size = Get32(b, at + 4);
    const size_t body = at + 8;
    // Rejects a chunk that claims more bytes than remain, which keeps the reads below inside the
    // string.
    if (body + size > b.size()) return std::nullopt;
    if (id == "fmt " && size >= 16) {
      info.format = Get16(b, body);
      info.channels = Get16(b, body + 2);
      info.sampleRate = static_cast<int>(Get32(b, body + 4));
      info.bitsPerSample = Get16(b, body + 14);
      haveFmt = true;
    } else if (id == "data") {
      // The format chunk must come before the data; this check also keeps a channel count of 0
      // away from the division below.
      if (!haveFmt || info.format != 1 || info.bitsPerSample != 16 || info.channels < 1 || info.channels > 2)
        return std::nullopt;
      const size_t frames = size / (2 * info.channels);
      info.audio = AudioBuffer(frames);
      for (size_t i = 0; i < frames; ++i) {
        const size_t p = body + i * 2 * info.channels;
        float l = static_cast<int16_t>(Get16(b, p)) / 32767.0f;
        float r = info.channels == 2 ? static_cast<int16_t>(Get16(b, p + 2)) / 32767.0f : l;
        info.audio.left[i] = l;
        info.audio.right[i] = r;
      }
      return info;
    }
    // Chunks are padded to an even length: a size of 5 advances by 6.
    at = body + size + (size & 1);
  }
  return std::nullopt;
}

}  // namespace soundgen
