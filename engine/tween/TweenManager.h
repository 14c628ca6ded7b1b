#pragma once
// Advances every running tween once per frame (after Update and routines).
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/tween/TweenCore.h"

namespace engine {

class TweenManager final : public EngineSystem {
 public:
  /// The manager of the running app (created on first use).
  static TweenManager& Instance();

  /// Starts advancing a tween from the next tween update.
  void Add(std::shared_ptr<TweenCore> t);
  /// Advances every tween by the frame's game-time or real-time step.
  void Update(float deltaTime, float unscaledDeltaTime);
  /// Kills every tween whose target is `target`; returns how many.
  int KillTarget(const Object* target, bool complete);
  /// Kills every tween.
  int KillAll(bool complete);
  /// Tweens alive (not killed), nested ones not counted.
  size_t ActiveCount() const;

  void OnAfterUpdate() override;

 private:
  std::vector<std::shared_ptr<TweenCore>> tweens_;
  std::vector<std::shared_ptr<TweenCore>> added_;
  bool updating_ = false;
};

}  // namespace engine
