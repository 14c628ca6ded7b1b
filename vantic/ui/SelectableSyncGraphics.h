#pragma once
// Extra graphics that follow a button's (or other selectable control's) look: each sync graphic
// tints to the colour of the control's state, or swaps to the state's sprite, as the control
// is pressed, hovered, released or greyed out. Put it on the control's object.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/SpriteState.h"

namespace engine {
class Graphic;
class Image;
}  // namespace engine

namespace Vantic::UI {

class SelectableSyncGraphics final : public engine::Behaviour,
                                     public engine::IPointerDownHandler,
                                     public engine::IPointerUpHandler,
                                     public engine::IPointerEnterHandler,
                                     public engine::IPointerExitHandler {
 public:
  using SelectionState = engine::Selectable::SelectionState;

  struct SyncGraphic {
    engine::Selectable::Transition transition = engine::Selectable::Transition::ColorTint;
    engine::Ref<engine::Graphic> graphic;
    engine::ColorBlock colors;
    engine::SpriteState sprites;
    /// The graphic when it is an image, else null.
    engine::Image* image() const;
  };

  std::vector<SyncGraphic> syncGraphics;

  void Awake() override;
  void Update() override;
  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnPointerEnter(engine::PointerEventData& e) override;
  void OnPointerExit(engine::PointerEventData& e) override;

  /// Gives every sync graphic the look of `state` (colour fades ignore the game's time scale).
  void DoStateTransition(SelectionState state, bool instant = false);
  SelectionState lastState() const { return lastState_; }

 private:
  engine::Ref<engine::Selectable> selectable_;
  bool interactable_ = true;
  SelectionState lastState_ = SelectionState::Normal;
};

}  // namespace Vantic::UI
