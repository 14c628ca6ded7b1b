#include "game/collect/DewletMath.h"

#include <cmath>

#include "engine/core/Random.h"

engine::Vector3 DewletMath::GetCircleRandomPosition(float radius, engine::Vector2 origin) {
  const float angle = engine::Random::value() * CIRCLE;
  // The square root spreads the points evenly over the area instead of crowding the centre.
  const float r = std::sqrt(engine::Random::value());
  return {origin.x + r * std::cos(angle) * radius, origin.y + r * std::sin(angle) * radius, 0.0f};
}
