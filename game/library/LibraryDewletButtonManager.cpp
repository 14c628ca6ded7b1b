/*
 * Binds the tile buttons to their actions and holds the rule for favourites. Each click handler
 * captures a Ref to this manager and checks it before doing anything. Dialogs are fetched through
 * the getters, and a missing one is skipped while the rest of the action still runs. Favourite
 * changes touch only the cached working list and the heart icon; nothing here sends them to the
 * server.
 */
#include "game/library/LibraryDewletButtonManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/data/Cache.h"
#include "game/library/FavoriteOverModal.h"
#include "game/library/HintModal.h"
#include "game/library/LibraryDetailModal.h"
#include "game/sound/SoundData.h"
#include "vantic/dialog/DialogManager.h"
#include "vantic/sound/SEPlayer.h"

using Vantic::Sound::SEPlayer;

Vantic::Dialog::DialogManager* LibraryDewletButtonManager::GetDialogManager() {
  return &Vantic::Dialog::DialogManager::GetInstance();
}

LibraryDetailModal* LibraryDewletButtonManager::GetLibraryDetailModal() {
  // The lookup is repeated on the next call as long as it has found nothing; the other two getters
  // work the same way.
  if (!detail_) detail_ = GetDialogManager()->GetDialog<LibraryDetailModal>();
  return detail_.Get();
}
HintModal* LibraryDewletButtonManager::GetHintModal() {
  if (!hint_) hint_ = GetDialogManager()->GetDialog<HintModal>();
  return hint_.Get();
}
FavoriteOverModal* LibraryDewletButtonManager::GetFavoriteOverModal() {
  if (!over_) over_ = GetDialogManager()->GetDialog<FavoriteOverModal>();
  return over_.Get();
}

void LibraryDewletButtonManager::OnLibraryDewlet(engine::Button* button, int dewletId, std::function<void()> callback) {
  engine::Ref<LibraryDewletButtonManager> self(this);
  OnClick(button, [self, dewletId, callback] {
    if (!self) return;
    SEPlayer::Play(SoundData::SE_BUTTON);
    if (auto* card = self->GetLibraryDetailModal()) {
      // The card is filled before the callback runs, because IconReset removes the id from the
      // stored new-description list that DetailsUpdate reads for its own badge.
      card->DetailsUpdate(dewletId);
      card->Show();
    }
    if (callback) callback();
  });
}

void LibraryDewletButtonManager::SetHintModal(engine::Button* button, int dewletId) {
  engine::Ref<LibraryDewletButtonManager> self(this);
  OnClick(button, [self, dewletId] {
    if (!self) return;
    SEPlayer::Play(SoundData::SE_BUTTON);
    if (auto* card = self->GetHintModal()) {
      card->HintUpdate(dewletId);
      card->Show();
    }
  });
}

bool LibraryDewletButtonManager::ToggleFavorite(int dewletId, bool* overLimit) {
  // Reset first, so that no early return leaves the caller with an old value.
  if (overLimit) *overLimit = false;
  auto user = Cache::UserData();
  if (!user) return false;
  auto& list = user->favoriteDewlet;
  // Removal is tested before the limit, so a favourite can be unmarked even when the list is full.
  if (auto it = std::find(list.begin(), list.end(), dewletId); it != list.end()) {
    list.erase(it);
    return false;
  }
  // Tested with >= because the list is loaded from five slots and may start above the limit. With
  // five entries, three must be removed before another can be added.
  if (static_cast<int>(list.size()) >= MAX_FAVORITES) {
    if (overLimit) *overLimit = true;
    return false;
  }
  list.push_back(dewletId);
  return true;
}

void LibraryDewletButtonManager::SetFavorite(engine::Button* button, int dewletId, engine::GameObject* favoriteIcon) {
  engine::Ref<LibraryDewletButtonManager> self(this);
  engine::Ref<engine::GameObject> icon(favoriteIcon);
  OnClick(button, [self, dewletId, icon] {
    if (!self) return;
    bool overLimit = false;
    const bool on = ToggleFavorite(dewletId, &overLimit);
    // ToggleFavorite returns false both for a removal and for a refusal; this flag tells them
    // apart, and a refusal leaves the heart as it was.
    if (overLimit) {
      SEPlayer::Play(SoundData::SE_CANCEL);
      if (auto* notice = self->GetFavoriteOverModal()) notice->Show();
      return;
    }
    SEPlayer::Play(on ? SoundData::SE_BUTTON : SoundData::SE_CANCEL);
    if (auto* go = icon.Get()) go->SetActive(on);
  });
}
