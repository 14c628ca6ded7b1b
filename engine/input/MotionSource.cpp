/*
 * Converts motion sources to names and back by searching one shared table, whose order is also the
 * order of the printed list.
 */
#include "engine/input/MotionSource.h"

#include <array>
#include <cctype>

namespace engine {

namespace {
// Names must be lower case here, since parsing lowers only the caller's text before comparing.
constexpr std::array<std::pair<MotionSource, std::string_view>, 6> kNames{{
    {MotionSource::Auto, "auto"},
    {MotionSource::Sensor, "sensor"},
    {MotionSource::Controller, "controller"},
    {MotionSource::Keyboard, "keyboard"},
    {MotionSource::Mouse, "mouse"},
    {MotionSource::Scripted, "scripted"},
}};
}  // namespace

std::string_view MotionSourceName(MotionSource source) {
  for (auto& [s, n] : kNames)
    if (s == source) return n;
  return "auto";
}

std::optional<MotionSource> ParseMotionSource(std::string_view name) {
  for (auto& [s, n] : kNames) {
    // Equal lengths keep name[i] in range below and stop a prefix such as "key" from matching
    // "keyboard".
    if (n.size() != name.size()) continue;
    bool same = true;
    for (size_t i = 0; i < n.size() && same; ++i)
      same = std::tolower(static_cast<unsigned char>(name[i])) == n[i];
    if (same) return s;
  }
  return std::nullopt;
}

std::string MotionSourceNames() {
  std::string out;
  for (auto& [s, n] : kNames) {
    if (!out.empty()) out += ", ";
    out += n;
  }
  return out;
}

}  // namespace engine
