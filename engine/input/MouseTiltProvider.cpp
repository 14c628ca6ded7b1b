/*
 * Computes the lean afresh in each sample from the pointer and press positions, so only the button
 * state is kept.
 */
#include "engine/input/MouseTiltProvider.h"

#include "engine/input/InputSystem.h"
#include "engine/input/Tilt.h"

namespace engine {

void MouseTiltProvider::Sample(const InputSystem& input, float /*dt*/, bool /*gyroEnabled*/, MotionReading& out) {
  active_ = input.GetMouseButton(1);
  // An offset of (180, 240) pixels gives (0.6, 0.8), exactly 1 g; AccelerationFromSideways cuts
  // longer ones.
  Vector2 sideways = active_ ? (input.mousePosition().xy() - input.mousePressPosition(1)) / kPixelsPerG : Vector2{};
  out.acceleration = Tilt::AccelerationFromSideways(sideways);
  out.attitude = Tilt::AttitudeFromGravity(out.acceleration);
}

}  // namespace engine
