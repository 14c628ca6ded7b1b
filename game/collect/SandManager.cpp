/*
 * Builds the round's loose grains and passes the tilt on to them. The ids decide how many ordinary
 * grains are made, and CreateSand places and sets up each one under this transform. The position
 * check and the push then walk the same list of Refs, skipping empty ones.
 */
#include "game/collect/SandManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/collect/DewletDeffine.h"
#include "game/collect/DewletMath.h"
#include "game/collect/SandModel.h"
#include "game/data/Cache.h"

void SandManager::Init(std::function<void()> endAction) {
  endProcess_ = std::move(endAction);
  SandInstantiate();
}

void SandManager::SandInstantiate() {
  std::vector<int> ids;
  if (auto user = Cache::UserData()) ids = user->chara_ids();
  SandInstantiate(ids);
}

void SandManager::SandInstantiate(const std::vector<int>& ids) {
  // Counted afresh for every call, so setting a round up twice does not pile up grains.
  createNomalSand_ = DefaultNomalSandNum;
  // Two Dewlets of rarity 0 and 3 give 5 + 2 + 4 = 11 ordinary grains; a repeated id counts each
  // time.
  for (int id : ids) createNomalSand_ += SandData::ExtraSandNum(DewletDeffine::Rarity(id));
  for (auto& s : sands_)
    if (s) engine::Object::DestroyImmediate(s->gameObject());
  sands_.clear();
  sands_.reserve(static_cast<size_t>(createNomalSand_ + CreateStageSand));
  for (int i = 0; i < createNomalSand_; ++i) CreateSand(static_cast<int>(SandData::SandType::Nomal));
  for (int i = 0; i < CreateStageSand; ++i) CreateSand(static_cast<int>(SandData::SandType::Stage));
}

void SandManager::CreateSand(int type) {
  if (!sandTemplate) return;
  // The random point is local to the sieve, while Instantiate is given a world position.
  const engine::Vector3 at = transform()->TransformPoint(DewletMath::GetCircleRandomPosition(RADIUS, {0, 0}));
  engine::GameObject* copy = sandTemplate->Instantiate(at, engine::Quaternion::identity(), transform());
  auto* sand = copy->GetComponent<SandModel>();
  sands_.push_back(sand);
  if (sand) sand->Init(engine::Random::Range(MIN_DURABILITY, MAX_DURABILITY), static_cast<SandData::SandType>(type));
}

bool SandManager::SandPositionCheck() {
  bool result = true;
  for (auto& s : sands_) {
    // A grain already switched off is passed over, so it fails the check once and a later call can
    // return true.
    if (!s || !s->gameObject()->activeSelf()) continue;
    const engine::Vector3 p = s->transform()->position();
    // Tests a square in world coordinates, not the disc: (2.9, 2.9) passes though it is about 4.1
    // from the origin.
    if (p.x < -RADIUS || p.x > RADIUS || p.y < -RADIUS || p.y > RADIUS) {
      result = false;
      s->gameObject()->SetActive(false);
      s->transform()->SetLocalPosition({0, 0, 0});
    }
  }
  return result;
}

void SandManager::UpdateSands(engine::Vector2 move) {
  for (auto& s : sands_)
    if (s) s->MoveSand(move);
}
