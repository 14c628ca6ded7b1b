#pragma once
// Small geometry helpers of the sifting field.
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

class DewletMath {
 public:
  /// A full turn in radians.
  static constexpr float CIRCLE = 6.2831855f;

  /// A point drawn uniformly over the disc of `radius` around `origin` (z = 0). The angle is drawn
  /// first and the distance second, from engine::Random, so seeded rounds place pieces alike.
  static engine::Vector3 GetCircleRandomPosition(float radius, engine::Vector2 origin);
};
