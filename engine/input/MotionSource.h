#pragma once
// Where acceleration and attitude come from. Auto picks the phone's own sensors, else a game
// controller with motion sensors, else desktop emulation (mouse tilt while the right button is
// held, keyboard tilt otherwise).
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class MotionSource { Auto, Sensor, Controller, Keyboard, Mouse, Scripted };

/// Lower-case name used on command lines and in logs ("auto", "sensor", "controller", "keyboard",
/// "mouse", "scripted").
std::string_view MotionSourceName(MotionSource source);
/// The source named `name` (case-insensitive), or nothing for an unknown name.
std::optional<MotionSource> ParseMotionSource(std::string_view name);
/// Every name, separated by ", " (for --help texts).
std::string MotionSourceNames();

}  // namespace engine
