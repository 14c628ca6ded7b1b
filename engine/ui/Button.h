#pragma once
// A control that raises onClick when the player presses and releases it without dragging away,
// while it is interactable.
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
 public:
  /// Raised on each click.
  UIEvent<>& onClick() { return onClick_; }

  /// Clicks the button from code (does nothing while it is not active or not interactable).
  void Press();
  void OnPointerClick(PointerEventData& e) override;

 private:
  UIEvent<> onClick_;
};

}  // namespace engine
