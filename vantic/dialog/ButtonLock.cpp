/*
 * Stores a release time in a component on the button's own object and polls it from OnEnable and
 * Update until the button can be switched back on.
 */
#include "vantic/dialog/ButtonLock.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"

namespace Vantic {

void ButtonLock::Lock(engine::Button* button, float seconds) {
  if (!button) return;
  ButtonLock* lock = nullptr;
  // One object may carry several of these components, so the match is on the button.
  for (ButtonLock* l : button->gameObject()->GetComponents<ButtonLock>())
    if (l->button_.Get() == button) lock = l;
  if (!lock) {
    lock = button->gameObject()->AddComponent<ButtonLock>();
    lock->button_ = button;
  }
  double until = engine::Time::timeAsDouble() + seconds;
  // A running lock ending at 5.0 stays at 5.0 when a new one would end at 4.8.
  lock->until_ = lock->locked_ ? std::max(lock->until_, until) : until;
  lock->locked_ = true;
  button->SetInteractable(false);
}

void ButtonLock::ReleaseIfDue() {
  if (!locked_ || engine::Time::timeAsDouble() < until_) return;
  locked_ = false;
  if (auto* b = button_.Get()) b->SetInteractable(true);
}

}  // namespace Vantic
