/*
 * Opens a round from a temporary object that survives scene loads: a coroutine waits for the scene
 * controller, then login, opening the round and the scene move follow as nested callbacks, each
 * started only by the success of the one before. If a call fails, its callback never runs and the
 * helper object stays.
 */
#include "game/app/CollectDirect.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "game/api/ApiAccess.h"
#include "game/collect/CollectScene.h"
#include "game/data/SearchDeffine.h"
#include "game/nav/SceneController.h"

namespace Dewlets::Collect {

namespace {

// Logs in and opens the round, then goes away.
class DirectRound final : public engine::Behaviour {
 public:
  int stageId = 1;
  int spotId = 1;

  void Start() override { StartCoroutine(Walk()); }

 private:
  engine::Routine Walk() {
    auto ready = [] { return SceneController::Instance() != nullptr; };
    co_await engine::WaitUntil(ready);
    // The callbacks can outlive this component, so they hold a Ref and test it before reading the
    // ids.
    engine::Ref<DirectRound> self(this);
    ApiAccess::Title([self] {
      if (!self) return;
      SearchDeffine::StageId = self->stageId;
      SearchDeffine::SpotId = self->spotId;
      ApiAccess::Collect(self->stageId, self->spotId, [self] {
        if (auto* scenes = SceneController::Instance())
          scenes->NextScene(CollectScene::SCENE_NAME, engine::LoadSceneMode::Single, true);
        // Destroyed only after the move is requested, as the ids and callbacks depend on this
        // object until then.
        if (self) engine::Object::Destroy(self->gameObject());
      });
    });
  }
};

}  // namespace

void OpenDirect(int stageId, int spotId) {
  engine::Debug::LogFormat("opening a round at stage {}, spot {}", stageId, spotId);
  auto* go = engine::GameObject::Create("CollectDirect");
  engine::GameObject::DontDestroyOnLoad(go);
  auto* walk = go->AddComponent<DirectRound>();
  walk->stageId = stageId;
  walk->spotId = spotId;
}

}  // namespace Dewlets::Collect
