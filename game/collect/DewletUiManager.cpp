/*
 * Matches ids to slots by index, picks each frame from the id's rarity, and stores callbacks that
 * forward found and lost events to the slot.
 */
#include "game/collect/DewletUiManager.h"

#include "engine/core/GameObject.h"
#include "game/collect/CollectDewletUi.h"
#include "game/collect/DewletDeffine.h"

DewletUiManager::FrameReality DewletUiManager::FrameFor(int rarity) {
  switch (rarity) {
    case 2: return FrameReality::BLOND;
    case 3: return FrameReality::GOLD;
    case 4:
    case 5: return FrameReality::RAINBOW;
    default: return FrameReality::NOMAL;
  }
}

void DewletUiManager::Initialize(const std::vector<int>& dewletIds) {
  const size_t n = dewletIds.size();
  // Both lists match the ids in length and start with empty entries, so test an entry before
  // calling it: with five ids, entries 3 and 4 stay empty, as does one whose slot is missing.
  foundDewlets_.assign(n, {});
  dropDewlets_.assign(n, {});
  for (size_t i = 0; i < DewletUiNumber; ++i) {
    engine::Ref<CollectDewletUi> slot = dewletUis[i];
    if (!slot) continue;
    if (i >= n) {
      slot->gameObject()->SetActive(false);
      continue;
    }
    slot->gameObject()->SetActive(true);
    const auto frame = static_cast<size_t>(FrameFor(DewletDeffine::Rarity(dewletIds[i])));
    slot->Initialize(dewletIds[i], frameTemp[frame]);
    foundDewlets_[i] = [slot] {
      if (slot) slot->OnFoundDewlet();
    };
    dropDewlets_[i] = [slot] {
      if (slot) slot->OnDropDewlet();
    };
  }
}
