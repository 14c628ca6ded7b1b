#pragma once
// A hand-drawn ease: keyframes joined by cubic Hermite segments (as an animation curve is).
#include <vector>

namespace engine {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

class EaseCurve {
 public:
  EaseCurve() = default;
  explicit EaseCurve(std::vector<Keyframe> keys);
  /// A curve through the points with tangents that follow the neighbouring points.
  static EaseCurve Smooth(const std::vector<std::pair<float, float>>& points);
  /// The straight line from (0,0) to (1,1).
  static EaseCurve Linear();

  /// Value at `time`; before the first key the first value, after the last key the last value.
  float Evaluate(float time) const;
  const std::vector<Keyframe>& keys() const { return keys_; }

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace engine
