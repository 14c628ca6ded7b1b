/*
 * Small file helpers for the preference tests, which read and write raw bytes and list a folder so
 * that tests can compare exact contents.
 */
#pragma once
// A fresh folder for one test, removed afterwards.
#include "tests/support/TempFolder.h"
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

namespace prefs_test {

using testsupport::TempFolder;

// A file that cannot be opened gives an empty result, the same as an empty file.
inline std::vector<uint8_t> ReadBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& p, const std::vector<uint8_t>& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Sorted because directory iteration has no fixed order; subfolders are listed by name but not
// entered.
inline std::vector<std::string> FolderNames(const std::filesystem::path& p) {
  std::vector<std::string> out;
  for (auto& e : std::filesystem::directory_iterator(p)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace prefs_test
