/*
 * Guards the entry to a scene move and remembers where it started; the covering and loading are
 * left to the scene changer. The previous name is static, so it is shared by the whole program and
 * can be read without an instance.
 */
#include "game/nav/SceneController.h"

#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "game/nav/SceneChanger.h"
#include "vantic/core/SceneTransitioner.h"

void SceneController::Awake() { prevSceneName_ = NONE; }

bool SceneController::IsMoving() const {
  // A move has two stages, the cover and then the load, and each is reported by a different
  // object, so both are asked.
  if (sceneChanger && sceneChanger->isCovering()) return true;
  Vantic::SceneTransitioner* handler = Vantic::SceneTransitioner::GetHandler();
  return handler && handler->isSceneLoading();
}

void SceneController::NextScene(const std::string& sceneName, engine::LoadSceneMode mode, bool manualFadeOut) {
  if (!sceneChanger) {
    engine::Debug::LogError("the scene controller has no scene changer; the move is dropped");
    return;
  }
  // A second cover would restart the fade from a visible screen in the middle of the first move.
  if (IsMoving()) return;
  // Recorded after the checks, so a dropped request leaves the previous name alone, and before the
  // coroutine starts, while the old scene is still active.
  prevSceneName_ = engine::SceneManager::GetActiveScene().name();
  StartCoroutine(sceneChanger->SceneChange(sceneName, mode, manualFadeOut));
}

void SceneController::PrevSceneChange() { prevSceneName_ = engine::SceneManager::GetActiveScene().name(); }

bool SceneController::IsSameScene(const std::string& sceneName) const {
  if (sceneName.empty()) return false;
  return sceneName == engine::SceneManager::GetActiveScene().name();
}

void SceneController::FadeOut() {
  if (sceneChanger) sceneChanger->StartFadeOut();
}
