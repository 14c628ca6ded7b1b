#pragma once
// Desktop tilt from the keyboard, so the sifting round plays without a phone.
//
// Arrow keys or WASD lean the emulated phone towards that side of the screen (Right/D: +x,
// Up/W: +y). Figures, as sideways acceleration (the x, y part of the reading, in g):
//   plain keys   0.5 g  (a 30° lean; after the game's 0.25 scale 0.125, below its 0.17 shake limit)
//   with Shift   1.0 g  (the phone on its edge; scaled 0.25, clearly over the shake limit)
//   no key       0 g    (lying flat: attitude x and y are 0, so the level-phone check passes)
// Opposite keys cancel; two neighbouring keys lean diagonally with the same magnitude.
// The lean moves towards its target at 4 g per second: 0.125 s from flat to a plain tilt, 0.25 s
// from flat to a Shift tilt, and the same times back to flat on release.
// The reading is a phone at rest: acceleration (x, y, -sqrt(1 - x² - y²)), attitude following it.
#include "engine/core/Vector2.h"
#include "engine/input/MotionProvider.h"

namespace engine {

class KeyboardTiltProvider final : public MotionProvider {
 public:
  static constexpr float kPlainTilt = 0.5f;   // g
  static constexpr float kStrongTilt = 1.0f;  // g, with Shift
  static constexpr float kSlewRate = 4.0f;    // g per second

  MotionSource source() const override { return MotionSource::Keyboard; }
  void Sample(const InputSystem& input, float dt, bool gyroEnabled, MotionReading& out) override;

  /// The lean the keys currently ask for (before slewing).
  static Vector2 Target(const InputSystem& input);
  /// The current lean.
  Vector2 sideways() const { return sideways_; }
  /// True while keys lean the phone or it is still returning to flat.
  bool active() const { return sideways_ != Vector2{}; }

 private:
  Vector2 sideways_;
};

}  // namespace engine
