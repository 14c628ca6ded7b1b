#pragma once
// The tints a selectable control gives its graphic in each state, and how fast it changes.
#include "engine/core/Color.h"

namespace engine {

struct ColorBlock {
  Color normalColor = Color::white();
  Color highlightedColor = Color::FromBytes(245, 245, 245);
  Color pressedColor = Color::FromBytes(200, 200, 200);
  Color disabledColor = Color::FromBytes(200, 200, 200, 128);
  /// Multiplies every state's colour (values above 1 brighten).
  float colorMultiplier = 1.0f;
  /// Seconds of the cross-fade between states (real time).
  float fadeDuration = 0.1f;

  static ColorBlock defaultColorBlock() { return {}; }
  bool operator==(const ColorBlock&) const = default;
};

}  // namespace engine
