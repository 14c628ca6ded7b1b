/*
 * Builds the advert dialogs and the advert-period button in code and wires their components to
 * each other. The components read these pointers from Start on, so the wiring is done here, before
 * the objects are returned.
 */
#include "game/ads/AdViews.h"

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdDialog.h"
#include "game/ads/AdTime.h"
#include "game/ads/AdTimeUi.h"
#include "game/ads/AdvertiseErrorModal.h"
#include "game/menus/DialogLook.h"
#include "game/menus/ScreenPictures.h"

// Holds a null entry for a dialog that was not created.
std::vector<engine::Component*> AdViews::Dialogs::all() const { return {adDialog, errorModal}; }

AdViews::Dialogs AdViews::CreateDialogs(engine::Transform* canvas) {
  Dialogs d;
  DialogLook::Frame f = DialogLook::CreateFrame(canvas, "AdDialog", {760, 440}, "どうがをみる？");
  // The dialog component is attached before its buttons exist; AdDialog tries its binding again in
  // Start, which picks up the pointers set below.
  auto* ad = DialogLook::AttachDialog<AdDialog>(f);
  DialogLook::CreateLabel("Message", f.body,
                          "どうがを見ると、10分のあいだ\nごほうびタイムになるよ！\n最後まで見てね。", {0, 0},
                          f.body->sizeDelta(), 30);
  // Measured from the panel's centre: half a 72-high button plus a margin of 28 above the lower
  // edge. A panel 440 high gives -220 + 64 = -156.
  const float y = -f.panel->sizeDelta().y * 0.5f + 36 + 28;
  ad->cancelButton = DialogLook::CreateButton("CancelButton", f.panel, "やめる", {-190, y}, {220, 72}, DialogLook::CANCEL);
  ad->okButton = DialogLook::CreateButton("OkButton", f.panel, "みる", {190, y}, {220, 72}, DialogLook::DECIDE);
  d.adDialog = ad;
  d.errorModal = DialogLook::CreateSingleButtonDialog<AdvertiseErrorModal>(
      canvas, "AdvertiseErrorModal", "どうががありません",
      "いまは見られるどうががありません。\nしばらくしてから、もういちどためしてね。");
  return d;
}

AdTime* AdViews::CreateAdTimeButton(engine::Transform* parent, engine::Vector2 position) {
  engine::RectTransform* rt = DialogLook::CreateRect("AdTimeButton", parent, position, {320, 110});
  auto* image = rt->gameObject()->AddComponent<engine::Image>();
  // The picture may be absent; the button then shows as a plain coloured area.
  if (auto sprite = ScreenPictures::Optional("Ads/adtime_button")) {
    image->SetSprite(sprite);
    image->SetPreserveAspect(true);
  } else {
    image->SetColor({1.0f, 0.80f, 0.35f, 1});
  }
  auto* button = rt->gameObject()->AddComponent<engine::Button>();
  // Centred 82 below the button's centre and 50 high, the plate starts at -57, just under the
  // button's lower edge at -55.
  auto* plate = DialogLook::CreateShape("AdTimePlate", rt, {0, -82}, {220, 50}, {0.25f, 0.18f, 0.14f, 0.85f}, 25);
  plate->GetComponent<engine::Graphic>()->SetRaycastTarget(false);
  engine::Text* label = DialogLook::CreateLabel("AdTimeText", plate->transform(), "", {0, 0}, {214, 46}, 28,
                                                DialogLook::WHITE);
  label->SetFontStyle(engine::Text::FontStyle::Bold);
  auto* ui = rt->gameObject()->AddComponent<AdTimeUi>();
  ui->button = button;
  ui->text = label;
  auto* adTime = rt->gameObject()->AddComponent<AdTime>();
  adTime->button = button;
  adTime->adTimeUi = ui;
  // The label (with its plate) shows only while the period runs.
  ui->labelObject = plate;
  // Starts hidden, as the label is still empty; AdTimeUi::Initialize shows the plate and Refresh
  // hides it when the period ends.
  plate->SetActive(false);
  return adTime;
}
