/*
 * Owns the Dewlets of a round and decides when none is left to play for. InstantiateDewlets keeps
 * several vectors parallel: index i is the same Dewlet in the objects, components and found and
 * drop callables. GyroMove passes ticks on, and the Dewlets call back into CheckAllDewletFound or
 * CheckAllDewletDrop, either of which may run the end callable more than once. ObtainDewlet and
 * IsFoundDropDewlets build both catch lists through Result on first read.
 */
#include "game/collect/CollectDewletManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/collect/CollectDewlet.h"
#include "game/collect/DewletMath.h"
#include "game/data/Cache.h"

void CollectDewletManager::SplitCatch(const std::vector<Outcome>& outcomes, std::vector<int>& obtain,
                                      std::vector<int>& notObtained) {
  obtain.clear();
  notObtained.clear();
  notObtained.reserve(outcomes.size());
  for (const Outcome& o : outcomes) {
    // Being found is not enough, as the Dewlet must also not be falling. Id 4 found, id 7 hidden
    // and a second id 4 fallen give obtain {4} and notObtained {7, 4}.
    if (o.state == DewletDeffine::DewletState::NOMAL && o.found)
      obtain.push_back(o.id);
    else
      notObtained.push_back(o.id);
  }
}

void CollectDewletManager::Initialize(std::function<void()> endProcess, std::vector<std::function<void()>> foundDewlets,
                                      std::vector<std::function<void()>> dropDewlets) {
  endProcess_ = std::move(endProcess);
  // Stored before the Dewlets are placed, because InstantiateDewlets resizes this vector to the
  // number of ids.
  dropDewlets_ = std::move(dropDewlets);
  InstantiateDewlets(std::move(foundDewlets));
}

void CollectDewletManager::InstantiateDewlets(std::vector<std::function<void()>> foundDewlets) {
  std::vector<int> ids;
  if (auto user = Cache::UserData()) ids = user->chara_ids();
  InstantiateDewlets(ids, std::move(foundDewlets));
}

void CollectDewletManager::InstantiateDewlets(const std::vector<int>& ids,
                                              std::vector<std::function<void()>> foundDewlets) {
  foundDewlets_ = std::move(foundDewlets);
  for (auto& d : dewlets_)
    if (d) engine::Object::DestroyImmediate(d.Get());
  const size_t n = ids.size();
  dewlets_.assign(n, {});
  collectDewlets_.assign(n, {});
  // Missing callables become empty ones and surplus ones are dropped, so index i is valid in all
  // the vectors.
  foundDewlets_.resize(n);
  dropDewlets_.resize(n);
  // Forgets the cached lists, otherwise a new set of Dewlets would report the previous catch.
  obtainDewlets_.reset();
  isFoundDropDewlets_.reset();
  if (!dewletTemplate) return;
  engine::Ref<CollectDewletManager> self(this);
  for (size_t i = 0; i < n; ++i) {
    const engine::Vector3 at = transform()->TransformPoint(DewletMath::GetCircleRandomPosition(Radius, {0, 0}));
    engine::GameObject* copy = dewletTemplate->Instantiate(at, engine::Quaternion::identity(), transform());
    dewlets_[i] = copy;
    auto* dewlet = copy->GetComponent<CollectDewlet>();
    collectDewlets_[i] = dewlet;
    // The slot's reaction first, then the check that may end the round.
    auto slot = foundDewlets_[i];
    // The wrapper overwrites the entry it extends, so it holds its own copy of the original
    // callable.
    foundDewlets_[i] = [slot, self] {
      if (slot) slot();
      if (self) self->CheckAllDewletFound();
    };
    if (dewlet)
      dewlet->Init(ids[i], foundDewlets_[i], [self] {
        if (self) self->CheckAllDewletDrop();
      });
  }
}

void CollectDewletManager::GyroMove(engine::Vector2 move) {
  for (auto& d : collectDewlets_)
    if (d) d->UseGyro(move);
}

bool CollectDewletManager::DewletPositionCheck() {
  bool result = true;
  for (auto& d : collectDewlets_) {
    if (!d) continue;
    const engine::Vector3 p = d->transform()->position();
    if (p.x < -Radius || p.x > Radius || p.y < -Radius || p.y > Radius) {
      // Stays false even though the Dewlet is put back at once, so the new place is confirmed by a
      // later check. A coordinate of exactly 3 or -3 passes.
      result = false;
      d->transform()->SetLocalPosition(DewletMath::GetCircleRandomPosition(Radius, {0, 0}));
    }
  }
  gameReady_ = result;
  return result;
}

void CollectDewletManager::Result() {
  std::vector<Outcome> outcomes;
  outcomes.reserve(collectDewlets_.size());
  for (auto& d : collectDewlets_)
    if (d) outcomes.push_back({d->DewletId(), d->dewletState(), d->IsFound()});
  obtainDewlets_ = std::make_shared<std::vector<int>>();
  isFoundDropDewlets_ = std::make_shared<std::vector<int>>();
  SplitCatch(outcomes, *obtainDewlets_, *isFoundDropDewlets_);
}

void CollectDewletManager::CheckAllDewletDrop() {
  bool allDone = true;
  for (size_t i = 0; i < collectDewlets_.size(); ++i) {
    auto& d = collectDewlets_[i];
    if (!d) continue;
    if (d->dewletState() == DewletDeffine::DewletState::DROPED) {
      // Runs for all lost Dewlets, not just the latest, so a slot hears again about an earlier
      // loss on each later one.
      if (i < dropDewlets_.size() && dropDewlets_[i]) dropDewlets_[i]();
    } else if (!d->IsFound()) {
      // A Dewlet still falling and not found holds the end back here until its own fall finishes,
      // whereas CheckAllDewletFound does not wait for it.
      allDone = false;
    }
  }
  if (allDone && endProcess_) endProcess_();
}

void CollectDewletManager::CheckAllDewletFound() {
  for (auto& d : collectDewlets_)
    if (d && !d->IsFound() && d->dewletState() == DewletDeffine::DewletState::NOMAL) return;
  if (endProcess_) endProcess_();
}

ResultData::IdList CollectDewletManager::ObtainDewlet() {
  if (!obtainDewlets_) Result();
  return obtainDewlets_;
}

ResultData::IdList CollectDewletManager::IsFoundDropDewlets() {
  if (!isFoundDropDewlets_) Result();
  return isFoundDropDewlets_;
}
