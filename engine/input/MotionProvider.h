#pragma once
// A supplier of acceleration and attitude, sampled once per frame by the input system.
#include <SDL.h>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/input/MotionSource.h"

namespace engine {

class InputSystem;

struct MotionReading {
  /// In g, device axes; (0, 0, -1) is a phone lying flat face up.
  Vector3 acceleration{0, 0, -1};
  /// Device axes to the level frame (identity when flat).
  Quaternion attitude = Quaternion::identity();
};

class MotionProvider {
 public:
  virtual ~MotionProvider() = default;
  virtual MotionSource source() const = 0;
  /// True when the provider can deliver readings now (its device is present).
  virtual bool Available() { return true; }
  /// Advances by one frame of `dt` real seconds and writes the frame's reading. `input` holds the
  /// frame's keys and mouse, already updated. Called every frame, chosen or not, so that emulated
  /// tilts move smoothly when the choice changes.
  virtual void Sample(const InputSystem& input, float dt, bool gyroEnabled, MotionReading& out) = 0;
  /// A device event (controller added or removed) seen by the input system.
  virtual void OnDeviceEvent(const SDL_Event& /*e*/) {}
};

}  // namespace engine
