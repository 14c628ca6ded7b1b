#pragma once
// A short animation written as code: a function from the time since the start to a pose (scale,
// turn, offset and opacity relative to the object's resting pose). Clips are found by name; the
// engine brings "flash", "pop", "spin-and-shrink", "bounce" and "rest", and the game may add its
// own with Register.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

struct AnimationPose {
  /// Multiplies the resting local scale.
  Vector3 scale{1, 1, 1};
  /// Degrees added to the resting z angle (counter-clockwise).
  float rotationZ = 0;
  /// Added to the resting local position, in object sizes (the rectangle, or the sprite).
  Vector2 offset;
  /// Multiplies the resting opacity.
  float alpha = 1;
};

class AnimationClip {
 public:
  using Sampler = std::function<AnimationPose(float seconds)>;

  AnimationClip() = default;
  AnimationClip(std::string name, float duration, bool loop, Sampler sampler);

  const std::string& name() const { return name_; }
  /// Seconds of one play.
  float duration() const { return duration_; }
  /// A looping clip plays until another clip replaces it; otherwise the last pose holds.
  bool loop() const { return loop_; }
  /// The pose `seconds` after the start (wrapped for looping clips, held at the end otherwise).
  AnimationPose Sample(float seconds) const;

  /// The clip named `name`, or nullptr.
  static const AnimationClip* Find(std::string_view name);
  /// Adds or replaces a named clip.
  static void Register(AnimationClip clip);

 private:
  std::string name_;
  float duration_ = 0;
  bool loop_ = false;
  Sampler sampler_;
};

}  // namespace engine
