/*
 * Feeds scripted input into the input system by two paths. Keys, buttons, pointer and touches
 * become RawInput entries in the system's queue, while motion is stored in a reading that Sample
 * hands over when the system asks for it.
 */
#include "engine/input/ScriptedInput.h"

#include "engine/input/InputSystem.h"
#include "engine/input/Tilt.h"

namespace engine {

namespace {
RawInput Make(RawInput::Kind kind) {
  RawInput in;
  in.kind = kind;
  return in;
}
}  // namespace

uint64_t ScriptedInput::TouchKey(int finger) {
  // The constant sits above bit 39 and the finger number in the low 32 bits. The unsigned cast
  // keeps a negative finger from sign-extending over the constant: -1 fills only the low 32 bits.
  return (0x5C71ull << 40) | static_cast<uint32_t>(finger);
}

void ScriptedInput::SetAcceleration(Vector3 acceleration) {
  // Replaces the acceleration alone; the attitude keeps its last value, so a script that wants
  // both to agree uses SetTilt.
  reading_.acceleration = acceleration;
  system_.SetMotionSource(MotionSource::Scripted);
}

void ScriptedInput::SetAttitude(Quaternion attitude) {
  reading_.attitude = attitude;
  system_.SetMotionSource(MotionSource::Scripted);
}

void ScriptedInput::SetTilt(Vector2 sideways) {
  reading_.acceleration = Tilt::AccelerationFromSideways(sideways);
  // Derived from the stored acceleration, after any cut to 1 g, so the two agree: a lean of (0.6,
  // 0) stores (0.6, 0, -0.8) and the attitude for it.
  reading_.attitude = Tilt::AttitudeFromGravity(reading_.acceleration);
  system_.SetMotionSource(MotionSource::Scripted);
}

void ScriptedInput::PressKey(KeyCode key) {
  RawInput in = Make(RawInput::Kind::KeyDown);
  in.key = key;
  system_.Queue(in);
}

void ScriptedInput::ReleaseKey(KeyCode key) {
  RawInput in = Make(RawInput::Kind::KeyUp);
  in.key = key;
  system_.Queue(in);
}

void ScriptedInput::MoveMouse(Vector2 position) {
  RawInput in = Make(RawInput::Kind::MouseMove);
  in.position = position;
  system_.Queue(in);
}

void ScriptedInput::PressMouseButton(int button) {
  RawInput in = Make(RawInput::Kind::ButtonDown);
  in.button = button;
  system_.Queue(in);
}

void ScriptedInput::ReleaseMouseButton(int button) {
  RawInput in = Make(RawInput::Kind::ButtonUp);
  in.button = button;
  system_.Queue(in);
}

void ScriptedInput::BeginTouch(int finger, Vector2 position) {
  RawInput in = Make(RawInput::Kind::TouchDown);
  in.touch = TouchKey(finger);
  in.position = position;
  system_.Queue(in);
}

void ScriptedInput::MoveTouch(int finger, Vector2 position) {
  RawInput in = Make(RawInput::Kind::TouchMove);
  in.touch = TouchKey(finger);
  in.position = position;
  system_.Queue(in);
}

void ScriptedInput::EndTouch(int finger) {
  RawInput in = Make(RawInput::Kind::TouchUp);
  // The finger must be the number given to BeginTouch, because the key made from it is the only
  // link between the two entries.
  in.touch = TouchKey(finger);
  system_.Queue(in);
}

void ScriptedInput::CancelTouch(int finger) {
  RawInput in = Make(RawInput::Kind::TouchCancel);
  in.touch = TouchKey(finger);
  system_.Queue(in);
}

void ScriptedInput::Sample(const InputSystem& /*input*/, float /*dt*/, bool /*gyroEnabled*/, MotionReading& out) {
  // The attitude is written even with the gyroscope disabled; InputSystem::gyroAttitude hides it
  // then.
  out = reading_;
}

}  // namespace engine
