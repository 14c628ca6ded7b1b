#pragma once
// The device gyroscope as an object a game can hold: its switch and its attitude. One per
// process (Input::gyro()); the readings are the same as Input's.
#include "engine/core/Quaternion.h"
#include "engine/input/Input.h"

namespace engine {

class Gyroscope {
 public:
  bool enabled() const { return Input::gyroEnabled(); }
  /// Switches the gyroscope on or off (off by default: it costs battery).
  void SetEnabled(bool on) { Input::SetGyroEnabled(on); }
  /// Device axes to a level frame (identity when lying flat, or while switched off).
  Quaternion attitude() const { return Input::gyroAttitude(); }

  /// The device gyroscope.
  static Gyroscope& Device() {
    static Gyroscope gyro;
    return gyro;
  }
};

}  // namespace engine
