/*
 * Looks for a button by object name depth-first through the roots of the active scene, and asks
 * for a single object of that name elsewhere only when that search finds nothing usable.
 * PressButton does not consult ScreensSettled, so a caller that must not tap during a fade checks
 * it first, as ScreenTour does.
 */
#include "game/app/ButtonPress.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/fade/FadeManager.h"
#include "game/nav/SceneController.h"

namespace Dewlets {

namespace {

// The first active, interactable button of this object name below `g`.
engine::Button* FindButton(engine::GameObject* g, const std::string& name) {
  if (!g->activeInHierarchy()) return nullptr;
  // A match that is locked does not end the search: its children and later siblings are still
  // tried.
  if (g->name() == name)
    if (auto* b = g->GetComponent<engine::Button>(); b && b->IsInteractable()) return b;
  for (auto& c : g->children())
    if (auto* b = FindButton(c.get(), name)) return b;
  return nullptr;
}

}  // namespace

bool PressButton(const std::string& name) {
  engine::Button* button = nullptr;
  for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
    if ((button = FindButton(root, name))) break;
  if (!button) {
    // Then the persistent objects (the system scene's dialogs).
    engine::GameObject* go = engine::GameObject::Find(name);
    auto* b = go ? go->GetComponent<engine::Button>() : nullptr;
    if (b && go->activeInHierarchy() && b->IsInteractable()) button = b;
  }
  if (!button) return false;
  button->Press();
  return true;
}

bool ScreensSettled() {
  SceneController* c = SceneController::Instance();
  return c && !c->IsMoving() && !Fade::FadeManager::IsFading();
}

}  // namespace Dewlets
