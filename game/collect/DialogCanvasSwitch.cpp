/*
 * Turns the canvas on while at least one listed dialog is not fully hidden, and touches it only on
 * a change.
 */
#include "game/collect/DialogCanvasSwitch.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "vantic/dialog/BaseDialog.h"

void DialogCanvasSwitch::LateUpdate() {
  if (!canvas) return;
  bool visible = false;
  for (auto& d : dialogs)
    if (d && (d->IsShow() || !d->IsHide())) visible = true;  // shown, or showing or hiding
  if (canvas->enabled() != visible) canvas->SetEnabled(visible);
}
