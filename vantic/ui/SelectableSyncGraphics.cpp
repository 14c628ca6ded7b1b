/*
 * Copies a selectable control's state onto extra graphics. Pointer events report pressing and
 * hovering, while Update polls for changes in whether the control is interactable; both lead to
 * DoStateTransition, which tints or swaps each graphic.
 */
#include "vantic/ui/SelectableSyncGraphics.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace Vantic::UI {

engine::Image* SelectableSyncGraphics::SyncGraphic::image() const { return dynamic_cast<engine::Image*>(graphic.Get()); }

void SelectableSyncGraphics::Awake() {
  selectable_ = gameObject()->GetComponent<engine::Selectable>();
  // Without a control on this object there is no state to follow, so polling stops.
  if (!selectable_) {
    SetEnabled(false);
    return;
  }
  // Only records the starting value, so that Update reacts to later changes and not to the initial
  // state.
  interactable_ = selectable_->interactable();
}

void SelectableSyncGraphics::Update() {
  engine::Selectable* s = selectable_.Get();
  // Acts only on the frame where the value flips; otherwise it would restart the fade and override
  // the pressed or hovered look every frame.
  if (!s || s->interactable() == interactable_) return;
  interactable_ = s->interactable();
  DoStateTransition(interactable_ ? SelectionState::Normal : SelectionState::Disabled);
}

void SelectableSyncGraphics::OnPointerDown(engine::PointerEventData&) { DoStateTransition(SelectionState::Pressed); }
void SelectableSyncGraphics::OnPointerUp(engine::PointerEventData&) { DoStateTransition(SelectionState::Normal); }
void SelectableSyncGraphics::OnPointerEnter(engine::PointerEventData&) { DoStateTransition(SelectionState::Highlighted); }
void SelectableSyncGraphics::OnPointerExit(engine::PointerEventData&) {
  DoStateTransition(interactable_ ? SelectionState::Normal : SelectionState::Disabled);
}

void SelectableSyncGraphics::DoStateTransition(SelectionState state, bool instant) {
  lastState_ = state;
  for (auto& g : syncGraphics) {
    engine::Graphic* graphic = g.graphic.Get();
    if (!graphic) continue;
    switch (g.transition) {
      case engine::Selectable::Transition::ColorTint: {
        // The normal colour is the fallback for any state not tested below.
        engine::Color c = g.colors.normalColor;
        if (state == SelectionState::Highlighted) c = g.colors.highlightedColor;
        if (state == SelectionState::Pressed) c = g.colors.pressedColor;
        if (state == SelectionState::Disabled) c = g.colors.disabledColor;
        // The multiplier scales the tint before the fade, and an instant change is a fade of zero
        // length.
        graphic->CrossFadeColor(c * g.colors.colorMultiplier, instant ? 0.0f : g.colors.fadeDuration, true, true);
        break;
      }
      case engine::Selectable::Transition::SpriteSwap: {
        engine::Image* img = g.image();
        // Only images can take an override sprite; other graphics are left as they are.
        if (!img) break;
        engine::SpritePtr s;
        if (state == SelectionState::Highlighted) s = g.sprites.highlightedSprite;
        if (state == SelectionState::Pressed) s = g.sprites.pressedSprite;
        if (state == SelectionState::Disabled) s = g.sprites.disabledSprite;
        img->SetOverrideSprite(s);  // Normal: none, the image's own sprite shows
        break;
      }
      default:
        break;
    }
  }
}

}  // namespace Vantic::UI
