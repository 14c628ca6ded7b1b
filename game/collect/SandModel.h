#pragma once
// One candy grain: three size pictures (big, medium, small), the durability it has left, and the
// rules by which it shrinks and vanishes. Loose grains carry a dynamic body and are pushed by the
// tilt; the six grains that cover a Dewlet ride on it without a body and wear by the distance
// they travel.
#include <array>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "game/collect/SandData.h"

namespace engine {
class GameObject;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

class SandModel : public engine::Behaviour {
 public:
  /// Sets the grain up: a random drag on its body (when it has one), the size pictures of its
  /// type, state big, `durability`, then one shrink step (so a grain below 30 shows medium).
  void Init(float durability, SandData::SandType sandType);
  /// At most one step down: when the durability is below the current size's change value the
  /// state drops by one and only the picture of the new size shows; at -1 the vanish effect
  /// appears once.
  void ChangeSand();
  /// One tilt push: a shrink step, then (unless gone) the impulse move × the size's factor.
  void MoveSand(engine::Vector2 move);
  /// Wears the grain by the distance its world position moved since the last call; the first
  /// call only takes the position.
  void CutDurability();
  /// Fades the picture of the current size out over a second.
  void OnDisappearStart();

  /// 2 big, 1 medium, 0 small, -1 gone.
  int CurrentSandState() const { return currentSandState_; }
  float durability() const { return durability_; }
  SandData::SandType sandType() const { return sandType_; }
  /// The renderer of the current size (null when gone).
  engine::SpriteRenderer* CurrentImage() const;

  // Scene data.
  engine::Ref<engine::GameObject> bigSand, mediumSand, smallSand;
  engine::Ref<engine::SpriteRenderer> bigSandImage, mediumSandImage, smallSandImage;
  std::shared_ptr<engine::Prefab> sandEffect;  // shown where the grain vanished (may be empty)
  engine::Ref<engine::Rigidbody2D> rigidbody;  // loose grains only

  /// Filled at Init, indexed by state: small, medium, big.
  std::array<engine::Ref<engine::GameObject>, SandData::StateNum> sands;
  /// Where the grain was at the last wear measurement; zero until the first one.
  engine::Vector2 currentPosition;

 private:
  void ShowOnly(int state);

  float durability_ = 0;
  int currentSandState_ = SandData::BigState;
  SandData::SandType sandType_ = SandData::SandType::Nomal;
};
