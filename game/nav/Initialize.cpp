#include "game/nav/Initialize.h"

#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "game/nav/SceneController.h"

bool Initialize::IsSystemSceneLoaded() {
  if (engine::SceneManager::GetSceneByName(InitializeSceneName).IsValid()) return true;
  // After the first single-mode move the system scene itself is gone and its managers live on
  // among the objects that survive loads; loading it again would duplicate them.
  return SceneController::Instance() != nullptr;
}

void Initialize::RuntimeInitializeApplication() {
  engine::Input::SetMultiTouchEnabled(false);
  if (IsSystemSceneLoaded()) return;
  engine::SceneManager::LoadScene(InitializeSceneName, engine::LoadSceneMode::Additive);
}
