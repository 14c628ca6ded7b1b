#pragma once
// The one WAV writer of the tests: 16-bit PCM bytes from samples, a square wave to fill them, and
// a file of it.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace testsupport {

/// A 16-bit PCM WAV holding `interleaved` (frames of `channels` samples) at `rate` Hz.
inline std::vector<uint8_t> WavBytes(const std::vector<int16_t>& interleaved, int channels = 1, int rate = 48000) {
  std::vector<uint8_t> b;
  auto put = [&](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
  const auto dataBytes = static_cast<uint32_t>(interleaved.size() * 2);
  tag("RIFF");
  put(36 + dataBytes, 4);
  tag("WAVE");
  tag("fmt ");
  put(16, 4);
  put(1, 2);  // PCM
  put(static_cast<uint32_t>(channels), 2);
  put(static_cast<uint32_t>(rate), 4);
  put(static_cast<uint32_t>(rate * channels * 2), 4);  // bytes per second
  put(static_cast<uint32_t>(channels * 2), 2);         // bytes per frame
  put(16, 2);                                          // bits per sample
  tag("data");
  put(dataBytes, 4);
  for (int16_t s : interleaved) put(static_cast<uint16_t>(s), 2);
  return b;
}

/// `samples` samples of a square wave of `amplitude`, each half period `halfPeriod` samples long.
inline std::vector<int16_t> SquareWave(int samples, int16_t amplitude, int halfPeriod = 1) {
  std::vector<int16_t> s(static_cast<size_t>(samples));
  for (int i = 0; i < samples; ++i)
    s[static_cast<size_t>(i)] = static_cast<int16_t>((i / halfPeriod) % 2 ? amplitude : -amplitude);
  return s;
}

/// Writes a mono 48 kHz WAV file of a square wave `seconds` long (folders made as needed).
inline void WriteWav(const std::filesystem::path& path, float seconds, int16_t amplitude = 3000) {
  std::filesystem::create_directories(path.parent_path());
  const std::vector<uint8_t> bytes = WavBytes(SquareWave(static_cast<int>(seconds * 48000), amplitude));
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace testsupport
