/*
 * Polls the gyroscope and the saved tutorial flag once a frame in a coroutine, then waits, hides
 * the notice and calls back. A new start stops a wait still running, so two callbacks cannot be
 * pending together.
 */
#include "game/collect/HorizontalAlert.h"

#include "engine/core/GameObject.h"
#include "game/collect/GyroSystem.h"
#include "game/data/PrefsData.h"

void HorizontalAlert::StartAlert(std::shared_ptr<GyroSystem> gyroSystem, std::function<void()> callback) {
  gyroSystem_ = std::move(gyroSystem);
  opened_ = false;
  if (AlertObject) AlertObject->SetActive(true);
  if (routine_.IsRunning()) StopCoroutine(routine_);
  routine_ = StartCoroutine(AlertRoutine(std::move(callback)));
}

engine::Routine HorizontalAlert::AlertRoutine(std::function<void()> callback) {
  while (!(gyroSystem_ && gyroSystem_->IsHorizontal() && PrefsData::LoadBoolUserData(TutorialKey)))
    co_await engine::NextFrame();
  co_await engine::WaitForSeconds(WaitSecond);
  if (AlertObject) AlertObject->SetActive(false);
  opened_ = true;
  // Runs after opened_ is set, so a callback that asks opened() sees true.
  if (callback) callback();
}
