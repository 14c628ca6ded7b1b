/*
 * Shows a species' picture and name from the cached data.
 */
#include "game/result/ResultFeatureDewlet.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/Cache.h"

void ResultFeatureDewlet::Initialize(int dewletId) {
  dewletId_ = dewletId;
  if (dewletSprite) dewletSprite->SetSprite(Cache::GetDewletSprite(dewletId));
  if (dewletName) {
    auto master = Cache::MasterData();
    // An unknown species gets an empty name; testing master first keeps the empty iterator from
    // being compared.
    auto it = master ? master->masterCharas().find(dewletId) : decltype(master->masterCharas().end()){};
    dewletName->SetText(master && it != master->masterCharas().end() ? it->second.name : "");
  }
}
