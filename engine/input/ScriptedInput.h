#pragma once
// Input written by a test or a scripted run instead of a person. Keys, buttons, pointer and touches
// are queued and take effect at the next frame's input sampling, in call order, exactly as device
// events would. Acceleration and attitude hold until changed; setting either switches the motion
// source to Scripted.
#include <cstdint>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/input/KeyCode.h"
#include "engine/input/MotionProvider.h"

namespace engine {

class ScriptedInput final : public MotionProvider {
 public:
  explicit ScriptedInput(InputSystem& system) : system_(system) {}

  /// Acceleration in g, device axes, from the next frame on.
  void SetAcceleration(Vector3 acceleration);
  /// Gyroscope attitude from the next frame on (read while the gyroscope is enabled).
  void SetAttitude(Quaternion attitude);
  /// A phone at rest leaning `sideways` g along its screen: sets the acceleration and the attitude
  /// that go with it (see Tilt).
  void SetTilt(Vector2 sideways);

  void PressKey(KeyCode key);
  void ReleaseKey(KeyCode key);
  /// Moves the pointer to `position` (pixels, origin bottom-left).
  void MoveMouse(Vector2 position);
  /// Presses mouse button `button` (0 left, 1 right, 2 middle) where the pointer is.
  void PressMouseButton(int button);
  void ReleaseMouseButton(int button);
  /// Puts finger `finger` (any number the script chooses) down at `position` (pixels, bottom-left).
  void BeginTouch(int finger, Vector2 position);
  void MoveTouch(int finger, Vector2 position);
  void EndTouch(int finger);
  void CancelTouch(int finger);

  MotionSource source() const override { return MotionSource::Scripted; }
  void Sample(const InputSystem& input, float dt, bool gyroEnabled, MotionReading& out) override;

  /// Identity of a scripted finger among the input system's touch sources.
  static uint64_t TouchKey(int finger);

 private:
  InputSystem& system_;
  MotionReading reading_;
};

}  // namespace engine
