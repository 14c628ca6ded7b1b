#pragma once
// A sparkle where a finger first touches the screen, taken from the object pool and returned
// to it 0.3 seconds later.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"

namespace engine {
class GameObject;
}

class EffectManager : public engine::Behaviour {
 public:
  static constexpr float EffectSecond = 0.3f;
  /// Depth added to the touch point so the sparkle sits in front of the field.
  static constexpr float EffectDepth = 20.0f;

  void Update() override;
  /// A sparkle at the world point `touchPos` (z raised by EffectDepth).
  void PlayEffect(engine::Vector3 touchPos);
  /// Returns the sparkle to the pool after EffectSecond.
  engine::Routine DeleteEffect(engine::Ref<engine::GameObject> effectObj);

  // Scene data.
  std::shared_ptr<engine::Prefab> touchEffectTemplate;  // pooled
};
