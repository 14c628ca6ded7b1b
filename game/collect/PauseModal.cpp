/*
 * Binds both buttons to lambdas holding a Ref to the dialog, tested again after callBack in case
 * that destroyed the dialog.
 */
#include "game/collect/PauseModal.h"

#include "engine/core/GameObject.h"

#include "game/collect/CollectQuitModal.h"

void PauseModal::OnButton(std::function<void()> callBack) {
  engine::Ref<PauseModal> self(this);
  SetCancel([self] {
    if (!self || !self->quitModal) return;
    self->quitModal->OnButton();
    self->quitModal->Show();
  });
  SetDecide([self, callBack] {
    if (callBack) callBack();
    if (self) self->Hide();
  });
}
