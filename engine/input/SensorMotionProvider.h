#pragma once
// The phone's own motion sensors through SDL: the accelerometer (m/s², turned into g along gravity)
// and the gyroscope (integrated into the attitude, with the accelerometer holding it level; see
// AttitudeFilter). Without a gyroscope the attitude follows the accelerometer's lean.
// SDL reports the axes of the device's natural (portrait) orientation; they are turned to the
// screen's current orientation so that x is always the screen's right and y its top.
#include <SDL.h>

#include "engine/input/AttitudeFilter.h"
#include "engine/input/MotionProvider.h"

namespace engine {

class SensorMotionProvider final : public MotionProvider {
 public:
  SensorMotionProvider() = default;
  ~SensorMotionProvider() override;
  SensorMotionProvider(const SensorMotionProvider&) = delete;
  SensorMotionProvider& operator=(const SensorMotionProvider&) = delete;

  MotionSource source() const override { return MotionSource::Sensor; }
  /// True when SDL's sensor subsystem runs and the device has an accelerometer.
  bool Available() override;
  void Sample(const InputSystem& input, float dt, bool gyroEnabled, MotionReading& out) override;

  /// A portrait-axes reading turned to the screen orientation `o`.
  static Vector3 ToScreenAxes(Vector3 v, SDL_DisplayOrientation o);

 private:
  void Open();
  void SetGyroOpen(bool open);

  SDL_Sensor* accel_ = nullptr;
  SDL_Sensor* gyro_ = nullptr;
  int gyroIndex_ = -1;
  bool scanned_ = false;
  AttitudeFilter filter_;
};

}  // namespace engine
