#pragma once
// Confinement of names that come from outside (a downloaded list, a manifest, a resource path)
// to one folder. A name is a relative path with "/" between parts; it is refused, with a
// warning, when it is empty, absolute, has an empty, "." or ".." part, or holds a backslash,
// a NUL byte or another control character.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class SafePath {
 public:
  /// Why `name` may not be used inside a folder, or an empty text when it may.
  static std::string Problem(std::string_view name);
  /// True when `name` stays inside any folder it is joined to.
  static bool IsSafe(std::string_view name) { return Problem(name).empty(); }
  /// `folder`/`name`, or nullopt with a warning naming `what` (e.g. "cached file") when the name
  /// could leave the folder.
  static std::optional<std::filesystem::path> Confine(const std::filesystem::path& folder, std::string_view name,
                                                      std::string_view what);
};

}  // namespace engine
