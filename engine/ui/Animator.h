#pragma once
// Plays built-in animation clips on its object when named triggers are set. A trigger is bound
// to a clip by name (Bind), or, without a binding, plays the clip of the same name. A trigger
// stays set until a clip consumes it or ResetTrigger clears it; triggers are looked at once per
// frame, after Update. The animator owns the local scale, z angle, position offset and opacity
// of its object while a clip runs or holds its last pose; Rebind returns them to rest.
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "engine/ui/AnimationClip.h"

namespace engine {

class Animator : public Behaviour {
 public:
  /// Sets a trigger.
  void SetTrigger(const std::string& name);
  /// Clears a trigger that has not been consumed yet.
  void ResetTrigger(const std::string& name);
  /// True while the trigger is set and not yet consumed.
  bool IsTriggerSet(const std::string& name) const;
  /// Makes `trigger` play the clip named `clip`.
  void Bind(const std::string& trigger, const std::string& clip);

  /// Name of the clip playing or holding ("" when at rest).
  const std::string& currentClip() const { return current_.name(); }
  /// True while a clip is running (a looping clip always runs; a finished one holds).
  bool isPlaying() const;
  /// Playback speed multiplier.
  float speed() const { return speed_; }
  void SetSpeed(float s) { speed_ = s; }
  /// With true the clips run on real time, unaffected by the time scale.
  bool unscaledTime() const { return unscaled_; }
  void SetUnscaledTime(bool v) { unscaled_ = v; }

  /// Stops any clip and puts the object back in its resting pose.
  void Rebind();

  void LateUpdate() override;

 private:
  struct Rest {
    Vector3 scale, position, euler;
    float alpha = 1;
  };
  const AnimationClip* Resolve(const std::string& trigger) const;
  void Play(const AnimationClip& clip);
  void Apply(const AnimationPose& pose);
  float RestAlpha() const;
  void SetAlpha(float a);
  Vector2 ObjectSize() const;

  std::vector<std::string> triggers_;  // in the order they were set
  std::unordered_map<std::string, std::string> bindings_;
  std::unordered_set<std::string> warned_;
  AnimationClip current_;
  std::optional<Rest> rest_;
  float time_ = 0;
  float speed_ = 1;
  bool unscaled_ = false;
};

}  // namespace engine
