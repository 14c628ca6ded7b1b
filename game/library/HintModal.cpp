#include "game/library/HintModal.h"

#include "engine/ads/AdvertResult.h"
#include "engine/ads/AdvertService.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/Cache.h"
#include "game/sound/SoundData.h"
#include "vantic/sound/BGMPlayer.h"
#include "vantic/sound/SEPlayer.h"

namespace {
void SetVisible(const engine::Ref<engine::GameObject>& obj, bool on) {
  if (auto* go = obj.Get()) go->SetActive(on);
}
}  // namespace

int HintModal::Rare() const {
  auto master = Cache::MasterData();
  if (!master) return 0;
  auto it = master->masterCharas().find(dewletId);
  return it == master->masterCharas().end() ? 0 : it->second.rare;
}

void HintModal::Initialize() {
  engine::Ref<HintModal> self(this);
  if (auto* t = rareWarningText.Get()) rareWarningAuthored_ = t->text();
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

void HintModal::HintUpdate(int id) {
  dewletId = id;
  auto master = Cache::MasterData();
  std::string hint;
  if (master) {
    auto it = master->masterCharas().find(id);
    if (it != master->masterCharas().end()) hint = it->second.hint_text;
  }
  if (auto* t = hintDetailsText.Get()) t->SetText(hint);
  if (auto* t = rareWarningText.Get()) t->SetText(rareWarningAuthored_);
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
  engine::AdvertService::Current().Show(PLACEMENT, [self](engine::AdvertResult r) {
    if (self) self->OnAdvertResult(r);
  });
  Hide();
}

void HintModal::OnAdvertResult(engine::AdvertResult result) {
  switch (result) {
    case engine::AdvertResult::Finished:
      AdsSuccess();
      break;
    case engine::AdvertResult::Skipped:
      break;  // nothing shown; the music stays off until the next scene
    default: {
      // The card comes back with the failure in place of the rare notice; the hint stays hidden.
      Vantic::Sound::BGMPlayer::Play(SoundData::BGM_LIBRARY);
      StartCoroutine(ShowAgain(engine::Ref<HintModal>(this), false));
      break;
    }
  }
}

void HintModal::AdsSuccess() {
  Vantic::Sound::BGMPlayer::Play(SoundData::BGM_LIBRARY);
  StartCoroutine(HintShow());
}

engine::Routine HintModal::HintShow() { return ShowAgain(engine::Ref<HintModal>(this), true); }

engine::Routine HintModal::ShowAgain(engine::Ref<HintModal> card, bool withHint) {
  while (card && !card->IsHide()) co_await engine::NextFrame{};
  if (!card) co_return;
  card->Show();
  if (withHint) {
    SetVisible(card->confirmation, false);
    SetVisible(card->hintDetails, true);
  } else if (auto* t = card->rareWarningText.Get()) {
    t->SetText(AD_FAILED_TEXT);
  }
}
