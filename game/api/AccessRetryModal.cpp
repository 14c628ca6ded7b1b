/*
 * Lets the player retry an unanswered call or go to the title, and takes a close without a button
 * press as the title choice. Initialize binds both buttons to one call. Show clears chosen_, the
 * button actions set it, and Hide reads it to tell a choice from a dismissal.
 */
#include "game/api/AccessRetryModal.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/api/ApiAccess.h"
#include "game/menus/DialogLook.h"
#include "vantic/net/AccessManager.h"

void AccessRetryModal::Initialize(std::shared_ptr<Vantic::WebAccess> webAccess) {
  webAccess_ = std::move(webAccess);
  engine::Ref<AccessRetryModal> self(this);
  SetCancel([self] {
    if (!self) return;
    // Set before Hide, which would otherwise see a dismissal and request the title a second time.
    self->chosen_ = true;
    self->Hide();
    ApiAccess::ReturnToTitle();
  });
  // webAccess_ holds the call for the dialog; the button action adds no ownership and skips the
  // retry if the call has expired.
  std::weak_ptr<Vantic::WebAccess> weak = webAccess_;
  SetDecide([self, weak] {
    if (!self) return;
    self->chosen_ = true;
    // A second tap while the retry already runs must not abandon it for a third attempt.
    if (auto access = weak.lock(); access && !access->request()) Vantic::AccessManager::RetryRequest(access);
    self->Hide();
  });
}

bool AccessRetryModal::Show() {
  chosen_ = false;
  return MulchButtonDialog::Show();
}

void AccessRetryModal::Hide() {
  // Read before the base class hides the dialog; hiding one that is not shown changes no scene.
  const bool dismissed = IsShow() && !chosen_;
  chosen_ = true;  // once: a repeated hide is no second dismissal
  MulchButtonDialog::Hide();
  if (dismissed) ApiAccess::ReturnToTitle();
}

AccessRetryModal* AccessRetryModal::Create(engine::Transform* canvas) {
  auto* d = DialogLook::CreateMulchButtonDialog<AccessRetryModal>(canvas, "AccessRetryModal", "通信エラー", MESSAGE);
  if (auto* t = d->decideText.Get()) t->SetText(RETRY_TEXT);
  if (auto* t = d->cancelText.Get()) t->SetText(TITLE_TEXT);
  return d;
}
