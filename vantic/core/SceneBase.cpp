/*
 * Ties a screen to the shared scene history: creation fetches the handler and starts the optional
 * loader if needed, then a coroutine registers the screen once that loader reports it has started.
 */
#include "vantic/core/SceneBase.h"

#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "vantic/core/IFade.h"
#include "vantic/core/ISystemSceneLoader.h"
#include "vantic/core/SceneTransitioner.h"

namespace Vantic {

IFade* SceneBase::Fader() const { return fader.As<IFade>(); }

ISystemSceneLoader* SceneBase::Loader() const { return systemLoader.As<ISystemSceneLoader>(); }

void SceneBase::Awake() {
  isReplace_ = true;
  routesHandler = SceneTransitioner::GetHandler();
  if (ISystemSceneLoader* l = Loader(); l && !l->IsStart()) l->FirstLoad();
}

void SceneBase::Start() { StartCoroutine(StartRoutine()); }

engine::Routine SceneBase::StartRoutine() {
  auto started = [this] {
    ISystemSceneLoader* l = Loader();
    return !l || l->IsStart();
  };
  if (Loader()) co_await engine::WaitUntil(started);
  // Recorded before Register, which reads it through GetSceneName() to name the first history
  // record when the history is still empty.
  scene = engine::SceneManager::GetActiveScene();
  // The handler is a component of its own; fetch it again in case it was replaced meanwhile.
  routesHandler = SceneTransitioner::GetHandler();
  if (routesHandler) routesHandler->Register(this);
}

void SceneBase::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) OnAndroidBackKey();
}

}  // namespace Vantic
