/*
 * Puts the clocks, time scale and fixed step back to start-up values.
 */
#include "engine/core/Time.h"

namespace engine {

void Time::Reset() {
  delta_ = unscaledDelta_ = 0;
  time_ = unscaledTime_ = realtime_ = 0;
  frameCount_ = 0;
  timeScale_ = 1;
  fixedDelta_ = 0.02f;
}

}  // namespace engine
