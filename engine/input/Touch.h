#pragma once
// One finger on the screen, as sampled for the current frame.
#include "engine/core/Vector2.h"

namespace engine {

/// Stage of a touch in the current frame. Began and Ended/Canceled each last exactly one frame.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  /// Small number naming the finger while it is down (the lowest free number at touch-down).
  int fingerId = 0;
  /// Screen pixels, origin bottom-left.
  Vector2 position;
  /// Movement since the previous frame (zero in the frame it began).
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
