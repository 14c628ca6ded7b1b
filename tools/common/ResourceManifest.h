#pragma once
// The list of generated resource files, one resource file name (path + extension) per line,
// sorted, so the game and the tests can check that every packaged resource is present.
#include <filesystem>
#include <string>
#include <vector>

namespace tools {

// Writes the sorted list to `file` (parent folders are created). Throws on an I/O failure.
void WriteManifest(const std::filesystem::path& file, std::vector<std::string> entries);

// Reads a manifest written by WriteManifest; blank lines and lines starting with '#' are skipped.
std::vector<std::string> ReadManifest(const std::filesystem::path& file);

// Writes `bytes` to `file` only when the file does not already hold exactly those bytes, so an
// unchanged asset keeps its time stamp. Creates parent folders. Throws on an I/O failure.
void WriteFileIfChanged(const std::filesystem::path& file, const std::string& bytes);

}  // namespace tools
