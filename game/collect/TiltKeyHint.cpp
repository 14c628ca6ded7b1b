/*
 * Switches the graphics, not the object, so Update keeps watching the motion source; an empty
 * shown_ forces the first pass.
 */
#include "game/collect/TiltKeyHint.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"

void TiltKeyHint::Update() {
  const bool phone = engine::Input::activeMotionSource() == engine::MotionSource::Sensor;
  if (shown_ && phone == !*shown_) return;
  shown_ = !phone;
  for (auto* g : gameObject()->GetComponentsInChildren<engine::Graphic>(true)) g->SetEnabled(!phone);
}
