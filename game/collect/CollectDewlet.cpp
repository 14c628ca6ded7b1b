/*
 * Simulates one buried Dewlet, driven by a UseGyro call per tilt tick. While the state is NOMAL, a
 * tick wears the covering grains, adds up their states and pushes the body; a low enough sum makes
 * the Dewlet found. The collision callbacks keep isHitSieve_ current, which UseGyro needs to
 * decide on a fall. A fall moves the state to DROPING and, once the fade or timer ends, to DROPED,
 * after which the drop callable runs and the object is switched off. Init must come first, since
 * it supplies callables, durability and grains.
 */
#include "game/collect/CollectDewlet.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Animator.h"
#include "game/collect/DewletMath.h"
#include "game/collect/GyroSystem.h"
#include "game/collect/SandModel.h"
#include "vantic/sound/SEPlayer.h"

namespace {

bool SameSign(float a, float b) { return (a < 0 && b < 0) || (a > 0 && b > 0); }

}  // namespace

void CollectDewlet::Init(int dewletId, std::function<void()> foundDewlet, std::function<void()> dropProcess) {
  isFound_ = false;
  dewletState_ = DewletDeffine::DewletState::NOMAL;
  if (silhouette) silhouette->gameObject()->SetActive(true);
  foundDewlet_ = std::move(foundDewlet);
  dropProcess_ = std::move(dropProcess);
  if (rigidbody) rigidbody->SetDrag(static_cast<float>(SandData::RandomDrag()));
  const DewletSandDurability& durability = DewletDeffine::RarityDurability(DewletDeffine::Rarity(dewletId));
  minDurability_ = durability.minDurability;
  maxDurability_ = durability.maxDurability;
  BaseDewlet::Init(dewletId);
  // Must follow BaseDewlet::Init, which sets dewletImage. The durability limits above are likewise
  // needed before SandInstantiate draws from them.
  if (spriteMask) spriteMask->SetSprite(dewletImage);
  SandInstantiate();
}

void CollectDewlet::SandInstantiate() {
  for (auto& sand : sands)
    if (sand) engine::Object::DestroyImmediate(sand->gameObject());
  // Cleared before the template check, so without a template all entries stay empty. UseGyro
  // counts empty entries as gone, and the Dewlet is then found on its first tick.
  sands = {};
  if (!sandTemplate) return;
  const engine::Vector2 here = transform()->position().xy();
  engine::Transform* parent = sandParent ? sandParent.Get() : transform();
  for (auto& sand : sands) {
    engine::GameObject* copy =
        sandTemplate->Instantiate(DewletMath::GetCircleRandomPosition(Radius, here), engine::Quaternion::identity(),
                                  parent);
    sand = copy->GetComponent<SandModel>();
    if (sand) sand->Init(engine::Random::Range(minDurability_, maxDurability_), SandData::SandType::Dewlet);
  }
}

// The second step works on the result of the first. For (0.5, 0.2), x is cut to 0.1 and y scaled
// to 0.04; y is then within its limit, so both are tripled to (0.3, 0.12). For (0.2, 0.4), the
// first step gives (0.1, 0.2) and the second (0.05, 0.1).
engine::Vector2 CollectDewlet::DropWay(engine::Vector2 way) {
  const float limit = DropPoewrLimit.x;
  float x = 0, y = 0;
  if (std::fabs(way.x) > limit) {
    const float factor = limit / std::fabs(way.x);
    x = std::copysign(limit, way.x);
    y = way.y * factor;
  } else {
    x = way.x * DropMoveRate;
    y = way.y * DropMoveRate;
  }
  const float limitY = DropPoewrLimit.y;
  if (std::fabs(y) > limitY) {
    const float factor = limitY / std::fabs(y);
    y = std::copysign(limitY, y);
    x = x * factor;
  } else {
    x = x * DropMoveRate;
    y = y * DropMoveRate;
  }
  return {x, y};
}

bool CollectDewlet::IsOutward(engine::Vector2 localPosition, engine::Vector2 way) {
  return SameSign(localPosition.x, way.x) && SameSign(localPosition.y, way.y);
}

void CollectDewlet::UseGyro(engine::Vector2 gyroVector2) {
  // Once falling, the Dewlet gets the same stored impulse on each tick, whatever the tilt, and its
  // grains are no longer worked.
  if (dewletState_ != DewletDeffine::DewletState::NOMAL) {
    if (rigidbody) rigidbody->AddForce(dropWay_, engine::ForceMode2D::Impulse);
    return;
  }
  engine::Vector2 way = gyroVector2 * GyroMoveRate;
  const bool outward = IsOutward(transform()->localPosition().xy(), way);
  // A found Dewlet fails this test, so it can no longer fall out.
  if (GyroSystem::IsOverShake(gyroVector2) && isHitSieve_ && !isFound_ && outward) {
    Vantic::Sound::SEPlayer::Play("se_dewletfalls");
    OnDropAnimetion();
    dropWay_ = DropWay(way);
    way = dropWay_;
  }
  sandStatePoint_ = 0;
  for (auto& sand : sands) {
    if (!sand) {
      sandStatePoint_ += -1;  // a grain that no longer exists counts as gone
      continue;
    }
    sand->ChangeSand();
    sand->CutDurability();
    sandStatePoint_ += sand->CurrentSandState();
  }
  // Six grains at -1 each give -6, which meets foundStatePoint; five gone and one at 0 give -5 and
  // do not. The isFound_ test keeps the sound and callable to one run per Init.
  if (sandStatePoint_ <= foundStatePoint && !isFound_) {
    Vantic::Sound::SEPlayer::Play("se_discoverdewlet");
    isFound_ = true;
    if (silhouette) silhouette->gameObject()->SetActive(false);
    if (foundDewlet_) foundDewlet_();
  }
  if (rigidbody) rigidbody->AddForce(way, engine::ForceMode2D::Impulse);
}

void CollectDewlet::OnDropAnimetion() {
  if (collider) engine::Object::DestroyImmediate(collider.Get());
  // Cleared by hand, so the flag does not depend on an exit message for the collider just
  // destroyed.
  isHitSieve_ = false;
  if (animator) animator->SetTrigger(DropTrigger);
  for (auto& sand : sands)
    if (sand) sand->OnDisappearStart();
  dewletState_ = DewletDeffine::DewletState::DROPING;
  if (dewletSprite) {
    engine::Color c = dewletSprite->color();
    // The picture turns transparent at once; the silhouette is what fades over DropAnimetionTime.
    c.a = 0;
    dewletSprite->SetColor(c);
  }
  engine::Ref<CollectDewlet> self(this);
  auto finish = [self] {
    if (!self) return;
    // Set before the callable runs, because CollectDewletManager::CheckAllDewletDrop reads this
    // state to tell which Dewlets are lost.
    self->dewletState_ = DewletDeffine::DewletState::DROPED;
    if (self->dropProcess_) {
      auto process = self->dropProcess_;  // the callback may end the round and tear things down
      process();
    }
    if (self) self->gameObject()->SetActive(false);
  };
  // Without a silhouette there is nothing to fade, so a timer of the same length finishes the
  // fall.
  if (!silhouette) {
    Invoke(finish, DropAnimetionTime);
    return;
  }
  engine::Ref<engine::SpriteRenderer> shadow = silhouette;
  engine::DOFade(
      silhouette.Get(), [shadow] { return shadow ? shadow->color() : engine::Color::clear(); },
      [shadow](engine::Color c) {
        if (shadow) shadow->SetColor(c);
      },
      0.0f, DropAnimetionTime)
      .OnComplete(finish);
}

void CollectDewlet::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (collision.layerName() == SieveLayer) isHitSieve_ = true;
}

void CollectDewlet::OnCollisionExit2D(const engine::Collision2D& collision) {
  if (collision.layerName() == SieveLayer) isHitSieve_ = false;
}
