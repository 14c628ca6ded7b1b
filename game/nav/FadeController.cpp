/*
 * Runs a change of view behind a closed fade, waiting for each fade to finish before the next
 * step.
 */
#include "game/nav/FadeController.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/fade/FadeIn.h"
#include "game/fade/FadeManager.h"
#include "game/fade/FadeOut.h"

engine::Routine FadeController::FadeActionRoutine(std::function<void()> action) {
  // The canvas must be on before the fade starts, or the cover would not be drawn.
  if (fadeCanvas) fadeCanvas->gameObject()->SetActive(true);
  if (auto* m = Fade::FadeManager::Instance()) m->OnStart(std::make_shared<Fade::FadeIn>());
  co_await engine::WaitWhile(Fade::FadeManager::IsFading);
  // Runs only once the cover is complete, so the player never sees the half-changed view.
  if (action) action();
  co_await FadeOut();
}

engine::Routine FadeController::FadeOut() {
  if (auto* m = Fade::FadeManager::Instance()) m->OnStart(std::make_shared<Fade::FadeOut>());
  co_await engine::WaitWhile(Fade::FadeManager::IsFading);
  if (fadeCanvas) fadeCanvas->gameObject()->SetActive(false);
}
