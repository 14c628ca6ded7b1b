/*
 * Switches one card between a confirmation view and a hint view. HintUpdate has to come before
 * Show, because it stores the species whose rarity picks the view. Accepting the advert hides the
 * card, and a completed advert starts a coroutine that brings it back. Callbacks hold a Ref and
 * test it, since the card may be gone when they run.
 */
#include "game/library/HintModal.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/AdvertiseErrorModal.h"
#include "game/ads/Advertiser.h"
#include "game/data/Cache.h"
#include "game/sound/SoundData.h"
#include "vantic/dialog/DialogManager.h"
#include "vantic/sound/BGMPlayer.h"
#include "vantic/sound/SEPlayer.h"

namespace {
void SetVisible(const engine::Ref<engine::GameObject>& obj, bool on) {
  if (auto* go = obj.Get()) go->SetActive(on);
}
}  // namespace

// An unknown species or absent master data gives 0, which is below RARE_FROM, so the card then
// opens on the hint view without an advert.
int HintModal::Rare() const {
  auto master = Cache::MasterData();
  if (!master) return 0;
  auto it = master->masterCharas().find(dewletId);
  return it == master->masterCharas().end() ? 0 : it->second.rare;
}

void HintModal::Initialize() {
  engine::Ref<HintModal> self(this);
  SetCancel([self] {
    if (self) self->Hide();
  });
  SetDecide([self] {
    if (self) self->WatchAdvert();
  });
  if (auto* b = closeButton.Get()) {
    b->onClick().AddListener([self] {
      if (!self) return;
      Vantic::Sound::SEPlayer::Play(SoundData::SE_CANCEL);
      SetVisible(self->confirmation, false);
      SetVisible(self->hintDetails, false);
      self->Hide();
    });
  }
}

// An unknown species sets an empty text, so the hint of the species shown before does not linger.
void HintModal::HintUpdate(int id) {
  dewletId = id;
  auto master = Cache::MasterData();
  std::string hint;
  if (master) {
    auto it = master->masterCharas().find(id);
    if (it != master->masterCharas().end()) hint = it->second.hint_text;
  }
  if (auto* t = hintDetailsText.Get()) t->SetText(hint);
}

bool HintModal::Show() {
  const bool common = Rare() < RARE_FROM;
  SetVisible(hintDetails, common);
  SetVisible(confirmation, !common);
  SetVisible(rareWarning, !common);
  return MulchButtonDialog::Show();
}

void HintModal::WatchAdvert() {
  Vantic::Sound::BGMPlayer::StopCurrentBGM();
  engine::Ref<HintModal> self(this);
  // Captures nothing of the card, so the error notice and the music work even if the card no
  // longer exists.
  auto failed = [] {
    if (auto* error = Vantic::Dialog::DialogManager::GetInstance().GetDialog<AdvertiseErrorModal>()) error->Show();
    Vantic::Sound::BGMPlayer::Play(SoundData::BGM_LIBRARY);
  };
  if (Advertiser* advertiser = Advertiser::Instance()) {
    advertiser->ShowRewardedAdvertisement(
        [self] {
          if (self) self->AdsSuccess();
        },
        {},  // skipped: nothing is shown and the music stays off until the next scene
        failed);
  } else {
    engine::Debug::LogWarning("図鑑: 広告の仕組み (Advertiser) がありません。ヒントの動画は出せません。");
    failed();
  }
  // Runs without waiting for the advert's outcome, which is why ShowWithHint first waits for the
  // hiding to end.
  Hide();
}

void HintModal::AdsSuccess() {
  Vantic::Sound::BGMPlayer::Play(SoundData::BGM_LIBRARY);
  StartCoroutine(HintShow());
}

engine::Routine HintModal::HintShow() { return ShowWithHint(engine::Ref<HintModal>(this)); }

// Static, with the Ref passed by value: the coroutine keeps its own handle and can test it after
// each wait instead of relying on this.
engine::Routine HintModal::ShowWithHint(engine::Ref<HintModal> card) {
  while (card && !card->IsHide()) co_await engine::NextFrame{};
  if (!card) co_return;
  // Show picks the view by rarity and would offer a rare species' advert again, so the views are
  // switched after it.
  card->Show();
  SetVisible(card->confirmation, false);
  SetVisible(card->hintDetails, true);
}
