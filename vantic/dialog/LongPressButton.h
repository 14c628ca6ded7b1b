#pragma once
// Reports how long a press on its control lasts, and fires once per press after a hold of
// intervalAction seconds (real time). Sliding off the control ends the press.
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UIEvent.h"

namespace Vantic::UI {

class LongPressButton final : public engine::Behaviour,
                              public engine::IPointerDownHandler,
                              public engine::IPointerUpHandler,
                              public engine::IPointerExitHandler {
 public:
  using PressEvent = engine::UIEvent<float>;

  /// Seconds of holding before onLongPress fires.
  float intervalAction = 0.2f;
  /// Raised once per press, when the hold reaches intervalAction.
  engine::UIEvent<> onLongPress;
  /// Raised every frame of a press with the seconds held so far.
  PressEvent onPress;

  bool Pressed() const { return pressed_; }
  bool IsExecutedLongPressEvent() const { return executed_; }
  /// Real time since start-up when the current press began.
  float startTime() const { return startTime_; }

  /// Registers `action` on onLongPress in place of the one an earlier call registered, so
  /// repeated registrations never double it.
  void RegisterLongPressOnce(std::function<void()> action);

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnPointerExit(engine::PointerEventData& e) override;
  void Update() override;

 private:
  void EndPress();

  bool pressed_ = false;
  bool executed_ = false;
  float startTime_ = 0;
  int registeredToken_ = 0;
};

}  // namespace Vantic::UI
