#pragma once
// A critically damped spring towards a target: the elastic return of scroll views.
#include <algorithm>
#include <limits>

namespace engine {

/// Moves `current` towards `target` taking about `smoothTime` seconds, updating `velocity`;
/// never overshoots the target.
inline float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                        float maxSpeed = std::numeric_limits<float>::infinity()) {
  smoothTime = std::max(0.0001f, smoothTime);
  if (deltaTime <= 0) return current;
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float goal = target;
  float maxChange = maxSpeed * smoothTime;
  change = std::clamp(change, -maxChange, maxChange);
  target = current - change;
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  if ((goal - current > 0.0f) == (out > goal)) {
    out = goal;
    velocity = 0;
  }
  return out;
}

}  // namespace engine
