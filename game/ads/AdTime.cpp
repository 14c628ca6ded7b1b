/*
 * Carries a tap through the whole advert offer. Offer hands the dialog a closure that shows the
 * advert; its outcome leads to OnAccess, which asks the server for the period, or to OnFailed. The
 * period's state is read from the cached user data, so the countdown starts only after IsFeverTime
 * has checked that data. The closures hold a Ref to this button and test it before use, since they
 * run later.
 */
#include "game/ads/AdTime.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/ads/AdDialog.h"
#include "game/ads/AdPeriod.h"
#include "game/ads/AdTimeUi.h"
#include "game/ads/Advertiser.h"
#include "game/ads/AdvertiseErrorModal.h"
#include "game/notify/GameNotifications.h"
#include "game/api/ApiAccess.h"
#include "game/data/Cache.h"
#include "game/sound/SoundData.h"
#include "vantic/dialog/DialogManager.h"

void AdTime::Start() {
  engine::Ref<AdTime> self(this);
  OnClick(
      button.Get(),
      [self] {
        if (self) self->Offer();
      },
      SoundData::SE_BUTTON);
  if (IsFeverTime() && adTimeUi) adTimeUi->Initialize();
}

bool AdTime::IsFeverTime() {
  auto user = Cache::UserData();
  // No record or an empty ad_time is the normal state without a period, so it returns before the
  // error log below.
  if (!user || !user->userAd() || user->userAd()->ad_time.empty()) return false;
  std::optional<double> left = AdPeriod::SecondsLeft(*user, engine::Time::realtimeAsDouble());
  if (!left) {
    engine::Debug::LogError("変換に失敗しました");
    return false;
  }
  return *left > 0;
}

void AdTime::Offer() {
  auto* dialog = Vantic::Dialog::DialogManager::GetInstance().GetDialog<AdDialog>();
  if (!dialog) {
    engine::Debug::LogError("advert: this scene has no AdDialog; the advert offer is not shown");
    return;
  }
  engine::Ref<AdTime> self(this);
  // Set before Show, and replaced on each offer, because the dialog calls whatever adPlay holds
  // once it has hidden.
  dialog->adPlay = [self] {
    Advertiser* advertiser = Advertiser::Instance();
    if (!advertiser) {
      engine::Debug::LogError("advert: no Advertiser in the system scene; the advert counts as failed");
      if (self) self->OnFailed();
      return;
    }
    // The middle callback stays empty: a skipped advert neither starts a period nor shows an
    // error.
    advertiser->ShowRewardedAdvertisement(
        [self] {
          if (self) self->OnAccess();
        },
        {},
        [self] {
          if (self) self->OnFailed();
        });
  };
  dialog->Show();
}

void AdTime::OnAccess() {
  engine::Ref<AdTime> self(this);
  ApiAccess::AdTime([self] {
    // The period (re)started on the server: its end notification follows the new end.
    if (auto user = Cache::UserData())
      if (auto left = AdPeriod::SecondsLeft(*user, engine::Time::realtimeAsDouble()))
        GameNotifications::OnAdPeriodStarted(*left);
    // The notification above does not depend on this button still existing; only the countdown
    // does.
    if (self && self->adTimeUi && IsFeverTime()) self->adTimeUi->Initialize();
  });
}

void AdTime::OnFailed() {
  if (auto* modal = Vantic::Dialog::DialogManager::GetInstance().GetDialog<AdvertiseErrorModal>())
    modal->Show();
  else
    engine::Debug::LogError("advert: this scene has no AdvertiseErrorModal; the failure is not shown");
}
