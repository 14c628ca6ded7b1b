#pragma once
// A short 16-bit mono 48 kHz WAV file written for tests (a square wave of the given amplitude).
#include <cstdint>
#include <filesystem>
#include <fstream>

namespace testsupport {

inline void WriteWav(const std::filesystem::path& path, float seconds, int16_t amplitude = 3000) {
  std::filesystem::create_directories(path.parent_path());
  auto frames = static_cast<uint32_t>(seconds * 48000);
  std::ofstream f(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  f.write("RIFF", 4);
  u32(36 + frames * 2);
  f.write("WAVEfmt ", 8);
  u32(16);
  u16(1);       // PCM
  u16(1);       // mono
  u32(48000);   // frame rate
  u32(96000);   // bytes per second
  u16(2);       // bytes per frame
  u16(16);      // bits per sample
  f.write("data", 4);
  u32(frames * 2);
  for (uint32_t i = 0; i < frames; ++i) u16(static_cast<uint16_t>(i % 2 ? amplitude : -amplitude));
}

}  // namespace testsupport
