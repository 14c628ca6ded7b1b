/*
 * Looks species up in the cached master table; the two ways to miss are logged with different
 * messages, so the log tells an absent table from an unknown id.
 */
#include "game/collect/DewletDeffine.h"

#include "engine/core/Debug.h"
#include "game/data/Cache.h"

int DewletDeffine::Rarity(int charaId) {
  auto master = Cache::MasterData();
  if (!master) {
    engine::Debug::LogErrorFormat("no master data: species {} counts as rarity {}", charaId, FallbackRare);
    return FallbackRare;
  }
  auto it = master->masterCharas().find(charaId);
  if (it == master->masterCharas().end()) {
    engine::Debug::LogErrorFormat("配列外参照です (species {} is not in the master data; rarity {} is used)", charaId,
                                  FallbackRare);
    return FallbackRare;
  }
  return it->second.rare;
}
