/*
 * Keeps the pointer and interactable flags of a control and shows the state that follows from
 * them. The pointer handlers, the switch and the frame update go through EvaluateAndTransition,
 * which works out the state and calls DoStateTransition only when it differs from the one shown or
 * the change must be instant.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

Image* Selectable::image() const { return dynamic_cast<Image*>(targetGraphic_.Get()); }

void Selectable::SetInteractable(bool v) {
  if (interactable_ == v) return;
  interactable_ = v;
  // While inactive only the flag changes; OnEnable shows the result later.
  if (isActiveAndEnabled()) EvaluateAndTransition();
}

bool Selectable::IsInteractable() const {
  return interactable_ && CanvasGroup::AllowsInteraction(gameObject());
}

Selectable::SelectionState Selectable::EvaluateState() const {
  // The order matters: Disabled wins over the pointer flags, and a held press that slides off the
  // control shows Normal until it comes back.
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::EvaluateAndTransition(bool instant) {
  SelectionState s = EvaluateState();
  // shown_ starts as Normal before anything was applied, so shownOnce_ makes sure the first look
  // is not skipped.
  if (shownOnce_ && s == shown_ && !instant) return;
  shown_ = s;
  shownOnce_ = true;
  DoStateTransition(s, instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
  switch (transition_) {
    case Transition::ColorTint: {
      Graphic* g = targetGraphic_.Get();
      if (!g) return;
      Color c = colors_.normalColor;
      if (state == SelectionState::Highlighted) c = colors_.highlightedColor;
      else if (state == SelectionState::Pressed) c = colors_.pressedColor;
      else if (state == SelectionState::Disabled) c = colors_.disabledColor;
      g->CrossFadeColor(c * colors_.colorMultiplier, instant ? 0.0f : colors_.fadeDuration, true, true);
      return;
    }
    case Transition::SpriteSwap: {
      Image* img = image();
      if (!img) return;
      // Stays empty for Normal, which removes the override left by an earlier state.
      SpritePtr s;
      if (state == SelectionState::Highlighted) s = spriteState_.highlightedSprite;
      else if (state == SelectionState::Pressed) s = spriteState_.pressedSprite;
      else if (state == SelectionState::Disabled) s = spriteState_.disabledSprite;
      img->SetOverrideSprite(std::move(s));
      return;
    }
    case Transition::Animation: {
      auto* anim = gameObject()->GetComponent<Animator>();
      if (!anim) return;
      // Indexed by the state below, so the order must match SelectionState.
      const std::string* names[] = {&triggers_.normalTrigger, &triggers_.highlightedTrigger, &triggers_.pressedTrigger,
                                    &triggers_.disabledTrigger};
      // Clears triggers that were set but not yet used, so a quick run of states cannot play an
      // old one after the new.
      for (auto* n : names) anim->ResetTrigger(*n);
      anim->SetTrigger(*names[static_cast<int>(state)]);
      return;
    }
    case Transition::None:
      return;
  }
}

void Selectable::OnPointerDown(PointerEventData&) {
  // Recorded even when not interactable, so a control switched on during the press can show
  // Pressed.
  pointerDown_ = true;
  EvaluateAndTransition();
}

void Selectable::OnPointerUp(PointerEventData&) {
  pointerDown_ = false;
  EvaluateAndTransition();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  pointerInside_ = true;
  EvaluateAndTransition();
}

void Selectable::OnPointerExit(PointerEventData&) {
  pointerInside_ = false;
  EvaluateAndTransition();
}

void Selectable::Awake() {
  // A graphic assigned earlier is kept.
  if (!targetGraphic_) targetGraphic_ = gameObject()->GetComponent<Graphic>();
}

void Selectable::OnEnable() { EvaluateAndTransition(true); }

void Selectable::OnDisable() {
  // An object disabled under the pointer may get no up or exit call, and stale flags would show it
  // pressed when enabled again.
  pointerInside_ = pointerDown_ = false;
  // Leave the graphic in its resting look, as a disabled control is not drawn pressed.
  shown_ = SelectionState::Normal;
  // Called directly, as evaluating would pick Disabled for a control that is not interactable.
  DoStateTransition(SelectionState::Normal, true);
  shownOnce_ = false;
}

void Selectable::Update() {
  // Canvas groups change without telling their controls; look once per frame.
  EvaluateAndTransition();
}

}  // namespace engine
