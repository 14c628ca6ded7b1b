/*
 * Shows the code and message of a failed call and, on closing, runs an action that ends at the
 * title. A form has to be chosen first: CallBackByCode and CommunicationFailure set status_ and
 * callback together. Show then reads status_ to fill the labels, and Hide uses up callback.
 */
#include "game/api/AccessErrorModal.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/api/ApiAccess.h"
#include "game/data/Cache.h"
#include "game/menus/DialogLook.h"

void AccessErrorModal::CallBackByCode(std::function<void()> callback_, Common status) {
  status_ = std::move(status);
  // Both steps are wrapped in one function so their order is fixed: the caller's action runs
  // before the scene change is requested.
  callback = [extra = std::move(callback_)] {
    if (extra) extra();
    ApiAccess::ReturnToTitle();
  };
}

void AccessErrorModal::CallBackByCode(std::function<void()> callback_) {
  if (auto common = Cache::Common()) {
    CallBackByCode(std::move(callback_), *common);
    return;
  }
  // No reply was read in this process: nothing to show but the communication failure.
  CommunicationFailure();
}

void AccessErrorModal::CommunicationFailure() {
  // The empty status is what makes Show pick the fixed text; a dialog reused after a reply error
  // would otherwise repeat the old code.
  status_.reset();
  callback = [] { ApiAccess::ReturnToTitle(); };
}

bool AccessErrorModal::Show() {
  if (status_) {
    shownCode_ = std::to_string(status_->code);
    shownMessage_ = status_->message;
  } else {
    shownCode_ = COMMUNICATION_ERROR_CODE;
    shownMessage_ = textFixed;
  }
  if (auto* t = errorCode.Get()) t->SetText(shownCode_);
  if (auto* t = massage.Get()) t->SetText(shownMessage_);
  return SingleButtonDialog::Show();
}

void AccessErrorModal::Hide() {
  // Taken before running: closing twice (button and back key) must not change scenes twice.
  auto action = std::move(callback);
  // A moved-from std::function has an unspecified value, so it is emptied explicitly for the
  // second close to find nothing.
  callback = nullptr;
  if (action) action();
  SingleButtonDialog::Hide();
}

AccessErrorModal* AccessErrorModal::Create(engine::Transform* canvas) {
  DialogLook::Frame f = DialogLook::CreateFrame(canvas, "AccessErrorModal", {720, 420}, "エラー");
  auto* d = DialogLook::AttachDialog<AccessErrorModal>(f);
  const engine::Vector2 body = f.body->sizeDelta();
  d->errorCode = DialogLook::CreateLabel("ErrorCode", f.body, COMMUNICATION_ERROR_CODE, {0, body.y * 0.5f - 30},
                                         {body.x, 50}, 34);
  d->massage = DialogLook::CreateLabel("Message", f.body, d->textFixed, {0, -25}, {body.x, body.y - 70}, 28);
  // Measured from the panel's centre: 45 is half the button's height and 28 the gap under it. For
  // a panel 420 high, y is -210 + 45 + 28 = -137.
  const float y = -f.panel->sizeDelta().y * 0.5f + 45 + 28;
  d->closeButton = DialogLook::CreateButton("CloseButton", f.panel, "とじる", {0, y}, {240, 90}, DialogLook::CANCEL);
  return d;
}
