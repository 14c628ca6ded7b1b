/*
 * Offers a rewarded advert in return for the escaped Dewlets and later shows them as recovered.
 * Initialize builds the masked tiles, the decide button leads to PlayAdvertise, and a finished
 * advert runs the owner's action through OnSuccess. The owner then calls SetAdvertiseEndDialog,
 * which rewrites the same tiles, and shows the dialog again, since PlayAdvertise has hidden it.
 */
#include "game/result/ResultAdvertiseDialog.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/Advertiser.h"
#include "game/ads/AdvertiseErrorModal.h"
#include "game/collect/ResultData.h"
#include "game/menus/BaseButtonDown.h"
#include "game/result/ResultAdvertiseDialogDewlet.h"
#include "game/sound/SoundData.h"
#include "vantic/dialog/DialogManager.h"
#include "vantic/sound/BGMPlayer.h"

void ResultAdvertiseDialog::Start() {
  SingleButtonDialog::Start();
  // The callback may run after the dialog is gone, so it holds a Ref and tests it first.
  engine::Ref<ResultAdvertiseDialog> self(this);
  BaseButtonDown::OnClick(
      decideButton.Get(),
      [self] {
        if (self) self->PlayAdvertise();
      },
      SoundData::SE_BUTTON);
}

void ResultAdvertiseDialog::PlayAdvertise() {
  Hide();
  Vantic::Sound::BGMPlayer::StopCurrentBGM("");
  engine::Ref<ResultAdvertiseDialog> self(this);
  Advertiser* advertiser = Advertiser::Instance();
  if (!advertiser) {
    engine::Debug::LogError("advert: no Advertiser in the system scene; the advert counts as failed");
    // Taking the failure path restarts the music stopped above and shows the error dialog.
    OnFailed();
    return;
  }
  advertiser->ShowRewardedAdvertisement(
      [self] {
        if (self) self->OnSuccess();
      },
      {},
      [self] {
        if (self) self->OnFailed();
      });
}

void ResultAdvertiseDialog::Initialize(const ResultData& data) {
  if (dialogStartTitle) dialogStartTitle->SetActive(true);
  if (dialogEndTitle) dialogEndTitle->SetActive(false);
  if (subTitle) subTitle->SetText(BEFORE_TEXT);
  if (data.IsFoundDropDewlets().empty() || !dialogDewlet) return;
  for (int id : data.IsFoundDropDewlets()) {
    engine::GameObject* tile = dialogDewlet->Instantiate(parentObject ? parentObject->transform() : transform());
    auto* d = tile->GetComponent<ResultAdvertiseDialogDewlet>();
    if (!d) continue;
    d->Initialize(id);
    advertiseDewlets.emplace_back(d);
  }
}

// The tiles read their counts from the cache again, so the recovered Dewlets must be in it before
// this call.
void ResultAdvertiseDialog::SetAdvertiseEndDialog(const std::vector<int>& addFeatureDewlet) {
  if (closeButton) {
    engine::Vector3 p = closeButton->transform()->localPosition();
    closeButton->transform()->SetLocalPosition({0, p.y, 0});
  }
  if (decideButton) decideButton->gameObject()->SetActive(false);
  if (subTitle) subTitle->SetText(AFTER_TEXT);
  for (auto& tile : advertiseDewlets)
    if (tile) tile->SetAdvertiseEnd(addFeatureDewlet);
  if (dialogStartTitle) dialogStartTitle->SetActive(false);
  if (dialogEndTitle) dialogEndTitle->SetActive(true);
}

void ResultAdvertiseDialog::OnSuccess() {
  if (endAdvertiseAction) endAdvertiseAction();
}

// The music restarts even when there is no error dialog to show, because PlayAdvertise stopped it.
void ResultAdvertiseDialog::OnFailed() {
  if (auto* modal = Vantic::Dialog::DialogManager::GetInstance().GetDialog<AdvertiseErrorModal>()) modal->Show();
  Vantic::Sound::BGMPlayer::Play(SoundData::BGM_RESULT);
}
