/*
 * Evaluates a piecewise cubic curve through keyframes. The constructor sorts the keys by time, and
 * Evaluate relies on that order for its end clamps and its binary search. Smooth works out
 * tangents from neighbouring points, then hands the finished keys to the constructor.
 */
#include "engine/tween/EaseCurve.h"

#include <algorithm>

namespace engine {

EaseCurve::EaseCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  std::sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

EaseCurve EaseCurve::Smooth(const std::vector<std::pair<float, float>>& points) {
  std::vector<Keyframe> keys;
  for (size_t i = 0; i < points.size(); ++i) {
    const auto& prev = points[i > 0 ? i - 1 : i];
    const auto& next = points[i + 1 < points.size() ? i + 1 : i];
    float dt = next.first - prev.first;
    // Slope between the neighbours: for points (0,0), (0.5,1), (1,1) the middle one gets (1 - 0) /
    // (1 - 0) = 1. An end point stands in for its missing neighbour.
    float slope = dt > 0 ? (next.second - prev.second) / dt : 0;
    keys.push_back({points[i].first, points[i].second, slope, slope});
  }
  return EaseCurve(std::move(keys));
}

EaseCurve EaseCurve::Linear() { return EaseCurve({{0, 0, 1, 1}, {1, 1, 1, 1}}); }

float EaseCurve::Evaluate(float time) const {
  if (keys_.empty()) return time;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The clamps above leave a finite time strictly between the first and last keys, so both
  // neighbours exist.
  auto it = std::upper_bound(keys_.begin(), keys_.end(), time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *it;
  const Keyframe& a = *(it - 1);
  float dt = b.time - a.time;
  if (dt <= 0) return b.value;
  float s = (time - a.time) / dt;
  float s2 = s * s, s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  // Tangents are slopes per unit of time; dt rescales them to the segment's 0..1 parameter.
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace engine
