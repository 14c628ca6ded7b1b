#pragma once
// A Dewlet buried in the sieve. Tilting pushes it; the six grains covering it ride along and wear
// by the distance it travels, and once all six have vanished it is found. Still hidden, touching
// the rim and shaken hard outward, it falls out of the sieve and is lost.
#include <array>
#include <functional>
#include <memory>

#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/physics/ICollisionHandler2D.h"
#include "game/collect/BaseDewlet.h"
#include "game/collect/DewletDeffine.h"

namespace engine {
class Animator;
class Collider2D;
class SpriteMask;
class SpriteRenderer;
class Transform;
}  // namespace engine
class SandModel;

class CollectDewlet : public BaseDewlet, public engine::ICollisionHandler2D {
 public:
  static constexpr int CreateNumber = 6;
  static constexpr int foundStatePoint = -CreateNumber;
  /// Disc around the Dewlet in which its covering grains are placed.
  static constexpr float Radius = 0.7f;
  static constexpr float GyroMoveRate = 8.0f;
  static constexpr float DropAnimetionTime = 2.0f;
  static constexpr engine::Vector2 DropPoewrLimit{0.1f, 0.1f};
  static constexpr float DropMoveRate = 3.0f;
  /// Name of the physics layer of the rim.
  static constexpr const char* SieveLayer = "Sieve";
  /// Animation trigger of the fall.
  static constexpr const char* DropTrigger = "DisappearRotate";

  /// Sets the Dewlet up for a round: hidden, in the sieve, a random drag, the species picture in
  /// its picture and its mask, and six fresh covering grains as hard as its rarity says.
  void Init(int dewletId, std::function<void()> foundDewlet, std::function<void()> dropProcess);
  /// Replaces the covering grains by six new ones around the Dewlet.
  void SandInstantiate();
  /// One tilt tick with the scaled acceleration `gyroVector2` (see the class comment).
  void UseGyro(engine::Vector2 gyroVector2);
  /// Starts the fall: no more collisions, the fall animation, the grains and the picture fade;
  /// after DropAnimetionTime the Dewlet is lost and its object switched off.
  void OnDropAnimetion();

  /// The fall impulse for a push `way`: the larger axis held to the limit, the other scaled
  /// along, each small axis tripled instead (one axis after the other).
  static engine::Vector2 DropWay(engine::Vector2 way);
  /// True when `way` points away from the centre on both axes from `localPosition` (a zero on
  /// either side is not outward).
  static bool IsOutward(engine::Vector2 localPosition, engine::Vector2 way);

  DewletDeffine::DewletState dewletState() const { return dewletState_; }
  bool IsFound() const { return isFound_; }
  bool isHitSieve() const { return isHitSieve_; }
  int sandStatePoint() const { return sandStatePoint_; }
  engine::Vector2 dropWay() const { return dropWay_; }
  float MinDurability() const { return minDurability_; }
  float MaxDurability() const { return maxDurability_; }

  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnCollisionExit2D(const engine::Collision2D& collision) override;

  // Scene data.
  std::shared_ptr<engine::Prefab> sandTemplate;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Collider2D> collider;
  engine::Ref<engine::SpriteMask> spriteMask;
  engine::Ref<engine::SpriteRenderer> silhouette;
  engine::Ref<engine::Transform> sandParent;

  /// The covering grains.
  std::array<engine::Ref<SandModel>, CreateNumber> sands;

 private:
  std::function<void()> foundDewlet_;
  std::function<void()> dropProcess_;
  engine::Vector2 dropWay_;
  int sandStatePoint_ = 0;
  float minDurability_ = 0;
  float maxDurability_ = 0;
  DewletDeffine::DewletState dewletState_ = DewletDeffine::DewletState::NOMAL;
  bool isHitSieve_ = false;
  bool isFound_ = false;
};
