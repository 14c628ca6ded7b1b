#include "vantic/ui/LerpTween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Vantic {

float LerpTween::Spring(float strength, float deltaSeconds) {
  // The closed form of one step f += (1 - f) * strength / 1000 per millisecond, taken over the
  // exact frame time (not whole milliseconds), so frames of any length trace the same path.
  const double ms = static_cast<double>(std::clamp(deltaSeconds, 0.0f, 1.0f)) * 1000.0;
  return 1.0f - static_cast<float>(std::pow(1.0 - static_cast<double>(strength) * 0.001, ms));
}

LerpTween* LerpTween::Begin(engine::GameObject* obj, engine::Vector3 position, float strength) {
  if (!obj) return nullptr;
  auto* tween = obj->GetComponent<LerpTween>();
  if (!tween) tween = obj->AddComponent<LerpTween>();
  tween->target = position;
  tween->strength = strength;
  tween->SetEnabled(true);
  return tween;
}

void LerpTween::Stop(engine::GameObject* obj) {
  if (!obj) return;
  if (auto* tween = obj->GetComponent<LerpTween>()) tween->SetEnabled(false);
}

bool LerpTween::IsRunning(const engine::GameObject* obj) {
  if (!obj) return false;
  auto* tween = obj->GetComponent<LerpTween>();
  return tween && tween->enabled();
}

void LerpTween::Update() {
  engine::Transform* t = transform();
  const engine::Vector3 current = t->localPosition();
  const float f = Spring(strength, engine::Time::deltaTime());
  const engine::Vector3 next = current + (target - current) * f;
  if ((target - next).magnitude() < ARRIVE_DISTANCE) {
    t->SetLocalPosition(target);
    SetEnabled(false);
    return;
  }
  t->SetLocalPosition(next);
}

}  // namespace Vantic
