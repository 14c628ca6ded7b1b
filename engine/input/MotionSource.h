#pragma once
// Where acceleration and attitude come from. Auto picks the phone's own sensors; on a desktop,
// the mouse tilt while its right button is held, the keyboard tilt while keys lean the phone, else
// a game controller with motion sensors, else the keyboard tilt (lying flat).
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
