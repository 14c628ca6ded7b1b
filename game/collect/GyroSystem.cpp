/*
 * Turns the device's motion into a scaled push and two threshold tests for the round.
 */
#include "game/collect/GyroSystem.h"

#include <cmath>

#include "engine/input/Input.h"

GyroSystem::GyroSystem() : gyroscope(&engine::Gyroscope::Device()) {
  gyroscope->SetEnabled(true);
  nowAcceleration = engine::Input::acceleration();
}

engine::Vector3 GyroSystem::CalcAcceleration() {
  nowAcceleration = engine::Input::acceleration() * CutShakeRate;
  return nowAcceleration;
}

// With a scaled input the limit equals 0.17 / 0.25 = 0.68 g of raw acceleration.
bool GyroSystem::IsOverShake(engine::Vector2 shake) { return shake.magnitude() > LimitShakePower; }

bool GyroSystem::IsHorizontal() const {
  const engine::Quaternion q = gyroscope->attitude();
  return std::fabs(q.x) < HorizontalLimit && std::fabs(q.y) < HorizontalLimit;
}
