#pragma once
// The little puff where a grain vanished: grows, fades and removes itself.
#include "engine/core/Behaviour.h"

class SandEffect : public engine::Behaviour {
 public:
  static constexpr float LifeSecond = 0.4f;
  void Start() override;
  void Update() override;

 private:
  float age_ = 0;
  float baseScale_ = 1;
};
