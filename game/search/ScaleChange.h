#pragma once
// A gentle pulse that draws the eye: scales its object to 1.3 over 2 s and back, for ever.
#include "engine/core/Behaviour.h"

class ScaleChange : public engine::Behaviour {
 public:
  void Start() override { ScaleUp(); }
  /// To 1.3 over 2 s, then ScaleDown.
  void ScaleUp();
  /// To 1 over 2 s, then ScaleUp.
  void ScaleDown();
};
