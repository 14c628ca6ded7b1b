#pragma once
// Base of the controls the player presses (buttons, sliders, scrollbars): the interactable
// switch, the pointer-inside and pointer-down state, and the look of each state — a colour tint
// of the target graphic, a sprite swap, or a trigger on the object's animator. A control is
// interactable only when its own switch and every canvas group above it allow it.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/SpriteState.h"

namespace engine {

class Image;

struct AnimationTriggers {
  std::string normalTrigger = "Normal";
  std::string highlightedTrigger = "Highlighted";
  std::string pressedTrigger = "Pressed";
  std::string disabledTrigger = "Disabled";
};

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  enum class Transition { None, ColorTint, SpriteSwap, Animation };
  enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

  bool interactable() const { return interactable_; }
  /// The control's own switch (canvas groups may still switch it off).
  void SetInteractable(bool v);
  Transition transition() const { return transition_; }
  void SetTransition(Transition t) { transition_ = t; }
  const ColorBlock& colors() const { return colors_; }
  void SetColors(const ColorBlock& c) { colors_ = c; }
  const SpriteState& spriteState() const { return spriteState_; }
  void SetSpriteState(SpriteState s) { spriteState_ = std::move(s); }
  const AnimationTriggers& animationTriggers() const { return triggers_; }
  void SetAnimationTriggers(AnimationTriggers t) { triggers_ = std::move(t); }
  /// The graphic the tint and sprite swap act on (the object's own graphic by default).
  Graphic* targetGraphic() const { return targetGraphic_.Get(); }
  void SetTargetGraphic(Graphic* g) { targetGraphic_ = g; }
  /// The target graphic when it is an image.
  Image* image() const;

  /// Own switch on and no canvas group above switching interaction off.
  virtual bool IsInteractable() const;
  /// The state the control shows now.
  SelectionState currentSelectionState() const { return shown_; }
  bool isPointerInside() const { return pointerInside_; }
  bool isPointerDown() const { return pointerDown_; }

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 protected:
  /// The state the control should show given its switches and the pointer.
  SelectionState EvaluateState() const;
  /// Shows `state` (at once when instant).
  virtual void DoStateTransition(SelectionState state, bool instant);
  void EvaluateAndTransition(bool instant = false);

 private:
  bool interactable_ = true;
  Transition transition_ = Transition::ColorTint;
  ColorBlock colors_;
  SpriteState spriteState_;
  AnimationTriggers triggers_;
  Ref<Graphic> targetGraphic_;
  bool pointerInside_ = false;
  bool pointerDown_ = false;
  SelectionState shown_ = SelectionState::Normal;
  bool shownOnce_ = false;
};

}  // namespace engine
