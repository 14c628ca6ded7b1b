/*
 * Decides whether an outside name may be joined to a folder, and joins it if so. Problem tests the
 * characters first and then each part between slashes, returning the first reason found. Confine
 * logs that reason and returns nothing, or returns the joined path.
 */
#include "engine/resources/SafePath.h"

#include "engine/core/Debug.h"

namespace engine {

std::string SafePath::Problem(std::string_view name) {
  if (name.empty()) return "the name is empty";
  if (name.front() == '/') return "the name is an absolute path";
  for (char c : name) {
    // Without the cast, UTF-8 bytes from 0x80 up could be negative and pass for control
    // characters.
    auto u = static_cast<unsigned char>(c);
    if (c == '\0') return "the name holds a NUL byte";
    if (c == '\\') return "the name holds a backslash";
    if (u < 0x20 || u == 0x7f) return "the name holds a control character";
  }
  size_t start = 0;
  for (;;) {
    size_t end = name.find('/', start);
    std::string_view part = name.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    // Catches "a//b" and also "a/", whose last part is empty.
    if (part.empty()) return "the name has an empty part";
    if (part == "." || part == "..") return "the name has a \"" + std::string(part) + "\" part";
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return {};
}

std::optional<std::filesystem::path> SafePath::Confine(const std::filesystem::path& folder, std::string_view name,
                                                       std::string_view what) {
  std::string why = Problem(name);
  if (!why.empty()) {
    // Quote only the printable part: the name is outside input.
    std::string shown;
    // Shows at most 120 bytes, with control characters replaced by "?".
    for (char c : name.substr(0, 120)) shown.push_back(static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c);
    Debug::LogWarningFormat("refused {} name \"{}\": {}", what, shown, why);
    return std::nullopt;
  }
  return folder / std::filesystem::path(std::string(name));
}

}  // namespace engine
