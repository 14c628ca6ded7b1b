/*
 * Polls for a touch each frame, places a pooled effect there and starts a coroutine that hands it
 * back.
 */
#include "game/collect/EffectManager.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/collect/GestureManager.h"
#include "vantic/resources/ObjectManager.h"

void EffectManager::Update() {
  // BEGIN alone counts, so a finger held down adds no further effects.
  if (GestureManager::GetTouch() != GestureManager::TouchInfo::BEGIN) return;
  PlayEffect(GestureManager::GetTouchWorldPosition(engine::Camera::main()));
}

void EffectManager::PlayEffect(engine::Vector3 touchPos) {
  if (!touchEffectTemplate) return;
  touchPos.z += EffectDepth;
  engine::GameObject* effect = Vantic::ObjectManager::Instantiate(touchEffectTemplate.get(), touchPos);
  if (effect) StartCoroutine(DeleteEffect(effect));
}

engine::Routine EffectManager::DeleteEffect(engine::Ref<engine::GameObject> effectObj) {
  co_await engine::WaitForSeconds(EffectSecond);
  // The effect may have gone during the wait, so the Ref is tested first.
  if (effectObj) Vantic::ObjectManager::Destroy(effectObj.Get());
}
