#pragma once
// Scene builders' helpers for the advert parts a screen holds: the two advert dialogs on its
// dialog canvas, and the advert-period button with its countdown.
//
//   auto dialogs = AdViews::CreateDialogs(dialogCanvas);   // add both to the canvas's container
//   AdTime* adTime = AdViews::CreateAdTimeButton(uiCanvas, {560, 300});
//
// Objects by name: AdDialog (OkButton, CancelButton), AdvertiseErrorModal (CloseButton),
// AdTimeButton (with the label AdTimeText).
#include <vector>

#include "engine/core/Vector2.h"

namespace engine {
class Component;
class Transform;
}  // namespace engine
class AdDialog;
class AdTime;
class AdvertiseErrorModal;

class AdViews {
 public:
  struct Dialogs {
    AdDialog* adDialog = nullptr;
    AdvertiseErrorModal* errorModal = nullptr;
    /// Both, for the container's list.
    std::vector<engine::Component*> all() const;
  };
  /// The advert offer ("動画を見て…" with watch and cancel) and the error dialog, on `canvas`.
  static Dialogs CreateDialogs(engine::Transform* canvas);
  /// The advert-period button (picture Ads/adtime_button) at `position` under `parent`, with its
  /// countdown label and the AdTime and AdTimeUi components wired.
  static AdTime* CreateAdTimeButton(engine::Transform* parent, engine::Vector2 position);
};
