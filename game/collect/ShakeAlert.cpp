/*
 * One coroutine rings the warning and hides it; clearing isAlerting_ takes effect only when that
 * coroutine next wakes.
 */
#include "game/collect/ShakeAlert.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Animator.h"
#include "vantic/sound/SEPlayer.h"

void ShakeAlert::OnAlerting() {
  if (isAlerting_) return;
  gameObject()->SetActive(true);
  if (alertAnimator) alertAnimator->SetTrigger("StartAlert");
  isAlerting_ = true;
  // An alert that returns before the old routine wakes is picked up by it, so two never ring
  // together.
  if (!isRoutine_) StartCoroutine(Ringing());
}

engine::Routine ShakeAlert::Ringing() {
  isRoutine_ = true;
  for (;;) {
    if (!isAlerting_) {
      isRoutine_ = false;
      if (alertAnimator) alertAnimator->SetTrigger("EndAlert");
      gameObject()->SetActive(false);  // ends this routine too
      co_return;
    }
    Vantic::Sound::SEPlayer::Play("se_warning");
    co_await engine::WaitForSeconds(alertSoundInterva);
  }
}
