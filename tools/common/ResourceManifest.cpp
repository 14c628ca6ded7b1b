/*
 * Keeps generated files and the manifest that lists them on disk. Every write ends in
 * WriteFileIfChanged, which compares the old bytes with the new ones and replaces the file only
 * when they differ, so WriteManifest also leaves an unchanged list untouched.
 */
#include "tools/common/ResourceManifest.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tools {

void WriteManifest(const std::filesystem::path& file, std::vector<std::string> entries) {
  std::sort(entries.begin(), entries.end());
  // std::unique only drops neighbouring duplicates, so the sort must come first.
  entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
  std::string text;
  for (const auto& e : entries) text += e + "\n";
  WriteFileIfChanged(file, text);
}

std::vector<std::string> ReadManifest(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read manifest " + file.string());
  std::vector<std::string> out;
  std::string line;
  while (std::getline(in, line)) {
    // A manifest with Windows line ends leaves '\r' on the line; without this a blank line would
    // not look empty.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    out.push_back(line);
  }
  return out;
}

void WriteFileIfChanged(const std::filesystem::path& file, const std::string& bytes) {
  {
    std::ifstream in(file, std::ios::binary);
    if (in) {
      std::ostringstream old;
      old << in.rdbuf();
      if (old.str() == bytes) return;
    }
  }
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
  // Write beside the target and rename, so a reader never sees half a file.
  auto tmp = file;
  // The name depends on the target alone, so one target must have one writer at a time.
  tmp += ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write " + tmp.string());
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + tmp.string());
  }
  std::filesystem::rename(tmp, file);
}

}  // namespace tools
