/*
 * Writes and reads raw files and supplies a small valid image, so tests can create the resource
 * files they need on the spot.
 */
#pragma once
// Shared pieces of the game data tests: a scratch folder and a tiny real picture.
#include "tests/support/TempFolder.h"
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

namespace datatest {

using testsupport::TempFolder;

inline void WriteBytes(const std::filesystem::path& p, const std::vector<uint8_t>& bytes) {
  // Missing parent folders are created first, because opening the stream would fail without them.
  // An existing file is replaced.
  std::filesystem::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<uint8_t> ReadBytes(const std::filesystem::path& p) {
  // A file that cannot be opened gives an empty vector, the same result as an empty file.
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// A 2 x 1 RGBA PNG.
inline const std::vector<uint8_t>& TinyPng() {
  // Built on first use and kept until the program ends, so the returned reference stays valid.
  static const std::vector<uint8_t> png = {
      0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
      0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0xf4, 0x22, 0x7f, 0x8a, 0x00, 0x00, 0x00,
      0x0e, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0x00, 0x42, 0x0d, 0x00, 0x0f, 0x7a, 0x03,
      0x7e, 0x77, 0xe9, 0x7f, 0x97, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
  return png;
}

}  // namespace datatest
