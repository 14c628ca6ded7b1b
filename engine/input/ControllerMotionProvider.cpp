/*
 * Keeps one SDL game controller open and turns its sensor data into the acceleration and attitude
 * of a phone. Available scans on first use and after OnDeviceEvent clears scanned_; Sample then
 * reads the open pad each time it is called. With the gyroscope on, attitude comes from filter_,
 * otherwise from gravity alone.
 */
#include "engine/input/ControllerMotionProvider.h"

#include <SDL.h>

#include "engine/core/Debug.h"
#include "engine/input/Tilt.h"

namespace engine {

ControllerMotionProvider::~ControllerMotionProvider() { Close(); }

void ControllerMotionProvider::Close() {
  // Shutting down SDL's controller subsystem already closes open controllers, so pad_ would dangle
  // by then and is just dropped.
  if (pad_ && SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0) SDL_GameControllerClose(pad_);
  pad_ = nullptr;
  padId_ = -1;
  hasGyro_ = gyroOn_ = false;
}

void ControllerMotionProvider::Scan() {
  // Set even when nothing is found, so that Available does not rescan on each call.
  scanned_ = true;
  if (pad_ || SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    SDL_GameController* gc = SDL_GameControllerOpen(i);
    if (!gc) continue;
    if (SDL_GameControllerHasSensor(gc, SDL_SENSOR_ACCEL) &&
        SDL_GameControllerSetSensorEnabled(gc, SDL_SENSOR_ACCEL, SDL_TRUE) == 0) {
      pad_ = gc;
      padId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
      hasGyro_ = SDL_GameControllerHasSensor(gc, SDL_SENSOR_GYRO) == SDL_TRUE;
      filter_.Reset();
      const char* name = SDL_GameControllerName(gc);
      Debug::LogFormat("tilt: controller \"{}\"{}", name ? name : "?", hasGyro_ ? " with gyroscope" : "");
      return;
    }
    SDL_GameControllerClose(gc);
  }
}

bool ControllerMotionProvider::Available() {
  if (!scanned_) Scan();
  return pad_ != nullptr;
}

void ControllerMotionProvider::OnDeviceEvent(const SDL_Event& e) {
  // A removal event carries the instance id, not the device index, hence the comparison with
  // padId_.
  if (e.type == SDL_CONTROLLERDEVICEREMOVED && pad_ && e.cdevice.which == padId_) {
    Close();
    scanned_ = false;
  } else if (e.type == SDL_CONTROLLERDEVICEADDED && !pad_) {
    scanned_ = false;
  }
}

void ControllerMotionProvider::Sample(const InputSystem& /*input*/, float dt, bool gyroEnabled, MotionReading& out) {
  if (!Available()) return;
  float v[3] = {0, 0, 0};
  if (SDL_GameControllerGetSensorData(pad_, SDL_SENSOR_ACCEL, v, 3) != 0) return;
  // SDL reports the push against gravity, hence the minus signs: at rest (0, 9.8, 0) becomes (0,
  // -1, 0), then (0, 0, -1) in phone axes.
  Vector3 a = ToPhoneAxes(Vector3{-v[0], -v[1], -v[2]} / SDL_STANDARD_GRAVITY);
  out.acceleration = a;
  bool wantGyro = gyroEnabled && hasGyro_;
  if (wantGyro != gyroOn_) {
    SDL_GameControllerSetSensorEnabled(pad_, SDL_SENSOR_GYRO, wantGyro ? SDL_TRUE : SDL_FALSE);
    gyroOn_ = wantGyro;
    // The filter is not fed while the gyroscope is off, so its old estimate is stale.
    filter_.Reset();
  }
  float w[3] = {0, 0, 0};
  if (gyroOn_ && SDL_GameControllerGetSensorData(pad_, SDL_SENSOR_GYRO, w, 3) == 0) {
    filter_.Update(a, ToPhoneAxes({w[0], w[1], w[2]}), dt);
    out.attitude = filter_.attitude();
  } else {
    out.attitude = Tilt::AttitudeFromGravity(a);
  }
}

}  // namespace engine
