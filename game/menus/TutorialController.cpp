/*
 * Runs a tutorial as a coroutine that waits for the dialog and the fade, then leaves the paging to
 * the dialog's buttons. The key and follow-up action live in a State shared by the controller, the
 * routine and the dialog's end action. Hide is the common end, reached from the last page or from
 * TutorialDialogHide.
 */
#include "game/menus/TutorialController.h"

#include "engine/core/Debug.h"
#include "engine/core/Ref.h"
#include "game/data/PrefsData.h"
#include "game/fade/FadeManager.h"
#include "game/menus/TutorialDialog.h"
#include "vantic/dialog/DialogManager.h"

namespace {
TutorialDialog* RegisteredDialog() { return Vantic::Dialog::DialogManager::GetInstance().GetDialog<TutorialDialog>(); }
}  // namespace

TutorialController::TutorialController() : state_(std::make_shared<State>()) {}

bool TutorialController::IsDone(const std::string& key) { return PrefsData::LoadBoolUserData(key); }

engine::Routine TutorialController::TutorialDialogShow(std::string key, std::function<void()> call) {
  // Passes the shared state instead of this, so the routine does not touch a controller that may
  // be gone.
  return ShowRoutine(state_, std::move(key), std::move(call));
}

engine::Routine TutorialController::ShowRoutine(std::shared_ptr<State> state, std::string key,
                                                std::function<void()> call) {
  state->callBack = std::move(call);
  state->keyName = std::move(key);
  engine::Ref<TutorialDialog> dialog(RegisteredDialog());
  if (!dialog) {
    engine::Debug::LogWarningFormat("no tutorial dialog is registered; the tutorial '{}' is skipped", state->keyName);
    if (state->callBack) state->callBack();
    co_return;
  }
  // A destroyed dialog also ends the wait, hence the new test after it.
  auto hidden = [dialog] { return !dialog || dialog->IsHide(); };
  co_await engine::WaitUntil(hidden);
  if (!dialog) co_return;
  dialog->Initialize([state] { Hide(state); });
  co_await engine::WaitWhile(Fade::FadeManager::IsFading);
  if (dialog) dialog->Show();
}

void TutorialController::TutorialDialogHide() { Hide(state_); }

// The flag is stored before the action runs, so an action that asks IsDone for this key gets true.
void TutorialController::Hide(const std::shared_ptr<State>& state) {
  // A controller that never showed a tutorial (the end of a round closes any open one) has no
  // key: it only hides the dialog.
  if (!state->keyName.empty()) PrefsData::SaveIntData(state->keyName, 1);
  if (auto* d = RegisteredDialog()) d->Hide();
  if (state->callBack) {
    // The copy keeps the running function alive if it starts another tutorial that replaces
    // callBack.
    auto cb = state->callBack;
    cb();
  }
}
