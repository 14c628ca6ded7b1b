#include "engine/input/SensorMotionProvider.h"

#include <SDL.h>

#include "engine/core/Debug.h"
#include "engine/input/Tilt.h"

namespace engine {

SensorMotionProvider::~SensorMotionProvider() {
  if (SDL_WasInit(SDL_INIT_SENSOR) == 0) return;  // SDL already shut down: handles are gone
  if (gyro_) SDL_SensorClose(gyro_);
  if (accel_) SDL_SensorClose(accel_);
}

void SensorMotionProvider::Open() {
  scanned_ = true;
  if (SDL_WasInit(SDL_INIT_SENSOR) == 0) return;
  for (int i = 0; i < SDL_NumSensors(); ++i) {
    SDL_SensorType t = SDL_SensorGetDeviceType(i);
    if (t == SDL_SENSOR_ACCEL && !accel_) {
      accel_ = SDL_SensorOpen(i);
      if (!accel_) Debug::LogWarningFormat("the accelerometer could not be opened: {}", SDL_GetError());
    } else if (t == SDL_SENSOR_GYRO && gyroIndex_ < 0) {
      gyroIndex_ = i;  // opened only while the game asks for the attitude (it costs battery)
    }
  }
  if (accel_) Debug::LogFormat("tilt: device accelerometer{}", gyroIndex_ >= 0 ? " and gyroscope" : "");
}

bool SensorMotionProvider::Available() {
  if (!scanned_) Open();
  return accel_ != nullptr && SDL_WasInit(SDL_INIT_SENSOR) != 0;
}

void SensorMotionProvider::SetGyroOpen(bool open) {
  if (open && !gyro_ && gyroIndex_ >= 0) {
    gyro_ = SDL_SensorOpen(gyroIndex_);
    if (!gyro_) {
      Debug::LogWarningFormat("the gyroscope could not be opened: {}", SDL_GetError());
      gyroIndex_ = -1;  // do not retry every frame
    }
    filter_.Reset();
  } else if (!open && gyro_) {
    SDL_SensorClose(gyro_);
    gyro_ = nullptr;
  }
}

Vector3 SensorMotionProvider::ToScreenAxes(Vector3 v, SDL_DisplayOrientation o) {
  switch (o) {
    case SDL_ORIENTATION_LANDSCAPE: return {-v.y, v.x, v.z};  // the device's right side is up
    case SDL_ORIENTATION_LANDSCAPE_FLIPPED: return {v.y, -v.x, v.z};
    case SDL_ORIENTATION_PORTRAIT_FLIPPED: return {-v.x, -v.y, v.z};
    default: return v;
  }
}

void SensorMotionProvider::Sample(const InputSystem& /*input*/, float dt, bool gyroEnabled, MotionReading& out) {
  if (!Available()) return;
  SDL_SensorUpdate();
  SDL_DisplayOrientation o = SDL_GetDisplayOrientation(0);
  float v[3] = {0, 0, 0};
  if (SDL_SensorGetData(accel_, v, 3) != 0) return;
  // SDL gives the reaction to gravity (flat face up: +9.8 on z); the game reads gravity itself.
  Vector3 a = ToScreenAxes(Vector3{-v[0], -v[1], -v[2]} / SDL_STANDARD_GRAVITY, o);
  out.acceleration = a;
  SetGyroOpen(gyroEnabled);
  if (gyro_) {
    float w[3] = {0, 0, 0};
    if (SDL_SensorGetData(gyro_, w, 3) == 0) filter_.Update(a, ToScreenAxes({w[0], w[1], w[2]}, o), dt);
    out.attitude = filter_.attitude();
  } else {
    out.attitude = Tilt::AttitudeFromGravity(a);
  }
}

}  // namespace engine
