#pragma once
// A game controller's accelerometer and gyroscope, where SDL reports them (DualShock 4, DualSense,
// Switch Pro and similar). Held level in front of the player, the controller reads like a phone
// lying flat face up: its top face is the screen, its far edge the screen's top. Controllers are
// looked for at start and whenever one is connected or removed.
#include <SDL.h>

#include "engine/input/AttitudeFilter.h"
#include "engine/input/MotionProvider.h"

namespace engine {

class ControllerMotionProvider final : public MotionProvider {
 public:
  ControllerMotionProvider() = default;
  ~ControllerMotionProvider() override;
  ControllerMotionProvider(const ControllerMotionProvider&) = delete;
  ControllerMotionProvider& operator=(const ControllerMotionProvider&) = delete;

  MotionSource source() const override { return MotionSource::Controller; }
  /// True when an open controller has an accelerometer.
  bool Available() override;
  void Sample(const InputSystem& input, float dt, bool gyroEnabled, MotionReading& out) override;
  void OnDeviceEvent(const SDL_Event& e) override;

  /// A controller-axes reading (x right, y up out of its top face, z towards the player) in the
  /// axes of a phone lying where the controller lies.
  static Vector3 ToPhoneAxes(Vector3 v) { return {v.x, -v.z, v.y}; }

 private:
  void Scan();
  void Close();

  SDL_GameController* pad_ = nullptr;
  SDL_JoystickID padId_ = -1;
  bool hasGyro_ = false;
  bool gyroOn_ = false;
  bool scanned_ = false;
  AttitudeFilter filter_;
};

}  // namespace engine
