#include "game/nav/SceneChanger.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "game/fade/FadeIn.h"
#include "game/fade/FadeManager.h"
#include "game/fade/FadeOut.h"
#include "game/nav/Initialize.h"
#include "vantic/core/ISceneTransitionHandler.h"

void SceneChanger::SetCanvasActive(bool on) {
  if (fadeCanvas) fadeCanvas->gameObject()->SetActive(on);
}

void SceneChanger::Start() {
  engine::Ref<SceneChanger> self(this);
  engine::SceneManager::activeSceneChanged().Add([self](engine::Scene previous, engine::Scene next) {
    if (self) self->OnActiveSceneChanged(previous, next);
  });
  SceneBase::Start();
}

engine::Routine SceneChanger::SceneChange(std::string sceneName, engine::LoadSceneMode mode, bool manualFadeOut) {
  // Started on the scene controller: the routine holds this changer by reference, not by pointer.
  return SceneChangeRoutine(engine::Ref<SceneChanger>(this), std::move(sceneName), mode, manualFadeOut);
}

engine::Routine SceneChanger::SceneChangeRoutine(engine::Ref<SceneChanger> self, std::string sceneName,
                                                 engine::LoadSceneMode mode, bool manualFadeOut) {
  if (!self) co_return;
  self->manualFadeOut_ = manualFadeOut;
  self->covering_ = true;
  self->awaitingScene_ = true;
  if (self->uncovering_.IsRunning()) self->StopCoroutine(self->uncovering_);
  self->SetCanvasActive(true);
  if (auto* m = Fade::FadeManager::Instance()) m->OnStart(std::make_shared<Fade::FadeIn>());
  co_await engine::WaitWhile(Fade::FadeManager::IsFading);
  if (!self) co_return;
  self->covering_ = false;
  if (!self->routesHandler) {
    self->awaitingScene_ = false;  // nothing will arrive: leave the screen to the caller
    co_return;
  }
  self->routesHandler->NextScene(sceneName, mode);
}

engine::Routine SceneChanger::FadeOut() {
  if (auto* m = Fade::FadeManager::Instance()) m->OnStart(std::make_shared<Fade::FadeOut>());
  co_await engine::WaitWhile(Fade::FadeManager::IsFading);
  SetCanvasActive(false);
}

void SceneChanger::OnActiveSceneChanged(engine::Scene /*previous*/, engine::Scene next) {
  // While a single load empties the loaded scenes, the engine may pass the active role to the
  // system scene for a moment; only the arrival of a screen counts.
  if (!next.IsValid() || next.name() == Initialize::InitializeSceneName) return;
  if (covering_) return;
  awaitingScene_ = false;
  if (manualFadeOut_) return;
  Uncover();
}

void SceneChanger::StartFadeOut() {
  // Until the new scene has arrived the cover must stay: an uncover now would show the load
  // and let touches through to the scene being left.
  if (awaitingScene_) return;
  Uncover();
}

void SceneChanger::Uncover() {
  if (uncovering_.IsRunning()) StopCoroutine(uncovering_);
  uncovering_ = StartCoroutine(FadeOut());
}
