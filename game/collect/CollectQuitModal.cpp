/*
 * Binds the dialog's two buttons: cancel asks the scene controller for the Search screen, or logs
 * an error without one, and decide hides the dialog if it still exists.
 */
#include "game/collect/CollectQuitModal.h"

#include "engine/core/GameObject.h"

#include "engine/core/Debug.h"
#include "game/nav/SceneController.h"

void CollectQuitModal::OnButton() {
  engine::Ref<CollectQuitModal> self(this);
  SetCancel([] {
    if (auto* controller = SceneController::Instance())
      controller->NextScene(SceneController::SEARCH_SCENE, engine::LoadSceneMode::Single, false);
    else
      engine::Debug::LogError("no scene controller: the round cannot be left");
  });
  SetDecide([self] {
    if (self) self->Hide();
  });
}
