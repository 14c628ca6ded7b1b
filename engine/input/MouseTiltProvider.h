#pragma once
// Desktop tilt from the mouse: while the right button is held, the pointer's offset from where it
// was pressed leans the emulated phone that way, 1 g per 300 pixels (150 px: 0.5 g, a 30° lean;
// 204 px: 0.68 g, where the game's shake limit lies; 300 px and beyond: 1 g, the phone on its
// edge). The lean follows the pointer at once and returns to flat when the button is released.
// The reading is a phone at rest: acceleration (x, y, -sqrt(1 - x² - y²)), attitude following it.
#include "engine/core/Vector2.h"
#include "engine/input/MotionProvider.h"

namespace engine {

class MouseTiltProvider final : public MotionProvider {
 public:
  static constexpr float kPixelsPerG = 300.0f;

  MotionSource source() const override { return MotionSource::Mouse; }
  void Sample(const InputSystem& input, float dt, bool gyroEnabled, MotionReading& out) override;
  /// True while the right button holds a lean.
  bool active() const { return active_; }

 private:
  bool active_ = false;
};

}  // namespace engine
