#pragma once
// The advert-period button: a tap offers a rewarded advert (AdDialog); a finished advert asks the
// server to start the period ("user/adtime") and, once the server's reply has a future end,
// starts the countdown (AdTimeUi). A failed advert shows AdvertiseErrorModal; a skipped one
// changes nothing.
#include "engine/core/Ref.h"
#include "game/menus/BaseButtonDown.h"

class AdTimeUi;

class AdTime : public BaseButtonDown {
 public:
  /// Binds the button (protected click, "se_button") and, when the stored period still runs,
  /// starts the countdown.
  void Start() override;

  /// True while the cached records hold an advert period that has not ended; an unreadable
  /// ad_time is logged ("変換に失敗しました") and counts as none.
  static bool IsFeverTime();
  /// The advert offer: AdDialog with "watch" leading to the advert.
  void Offer();
  /// After a finished advert: starts the period on the server, then the countdown.
  void OnAccess();
  /// After a failed advert: the error dialog.
  void OnFailed();

  // Scene data.
  engine::Ref<engine::Button> button;
  engine::Ref<AdTimeUi> adTimeUi;
};
