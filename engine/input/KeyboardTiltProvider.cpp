/*
 * Turns the held keys into a target lean, moves the stored lean towards it and derives the whole
 * reading from that lean.
 */
#include "engine/input/KeyboardTiltProvider.h"

#include "engine/input/InputSystem.h"
#include "engine/input/Tilt.h"

namespace engine {

Vector2 KeyboardTiltProvider::Target(const InputSystem& in) {
  Vector2 dir;
  if (in.GetKey(KeyCode::RightArrow) || in.GetKey(KeyCode::D)) dir.x += 1;
  if (in.GetKey(KeyCode::LeftArrow) || in.GetKey(KeyCode::A)) dir.x -= 1;
  if (in.GetKey(KeyCode::UpArrow) || in.GetKey(KeyCode::W)) dir.y += 1;
  if (in.GetKey(KeyCode::DownArrow) || in.GetKey(KeyCode::S)) dir.y -= 1;
  bool strong = in.GetKey(KeyCode::LeftShift) || in.GetKey(KeyCode::RightShift);
  // Normalising keeps a diagonal no stronger than a single key: Right with Up gives (1, 1), then
  // about (0.35, 0.35) at 0.5 g.
  return dir.normalized() * (strong ? kStrongTilt : kPlainTilt);
}

void KeyboardTiltProvider::Sample(const InputSystem& input, float dt, bool /*gyroEnabled*/, MotionReading& out) {
  // The step scales with dt, so the slew rate does not depend on the frame rate: 0.02 s moves the
  // lean 0.08 g.
  sideways_ = Tilt::MoveTowards(sideways_, Target(input), kSlewRate * dt);
  out.acceleration = Tilt::AccelerationFromSideways(sideways_);
  out.attitude = Tilt::AttitudeFromGravity(out.acceleration);
}

}  // namespace engine
