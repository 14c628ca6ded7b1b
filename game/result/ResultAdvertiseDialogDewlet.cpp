/*
 * Drives one tile through two states: Initialize sets it up masked, and SetAdvertiseEnd later
 * unmasks it. Both take the count from the cache through Owned, so the second call shows a new
 * number only once the cache has been updated.
 */
#include "game/result/ResultAdvertiseDialogDewlet.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/Cache.h"

// Missing user data also reads as 0, the same as a species without an entry.
int ResultAdvertiseDialogDewlet::Owned(int id) {
  auto user = Cache::UserData();
  if (!user) return 0;
  auto it = user->userCharas().find(id);
  return it == user->userCharas().end() ? 0 : it->second.chara_count;
}

void ResultAdvertiseDialogDewlet::Initialize(int dewletId) {
  dewletId_ = dewletId;
  if (possessionObject) possessionObject->SetActive(true);
  if (newImage) newImage->SetActive(true);
  if (dewletSprite) dewletSprite->SetSprite(Cache::GetDewletSprite(dewletId));
  if (maskImage) maskImage->SetActive(true);
  if (featureImage) featureImage->SetActive(false);
  const int count = Owned(dewletId);
  // With 0 owned the badge switched on above stays; from 1 on it goes off.
  if (count > 0 && newImage) newImage->SetActive(false);
  if (possessionText) possessionText->SetText(POSSESSION + std::to_string(count));
}

void ResultAdvertiseDialogDewlet::SetAdvertiseEnd(const std::vector<int>& addFeatureDewlets) {
  const int count = Owned(dewletId_);
  if (featureImage &&
      std::find(addFeatureDewlets.begin(), addFeatureDewlets.end(), dewletId_) != addFeatureDewlets.end())
    featureImage->SetActive(true);
  if (possessionText) possessionText->SetText(POSSESSION + std::to_string(count));
  if (maskImage) maskImage->SetActive(false);
}
