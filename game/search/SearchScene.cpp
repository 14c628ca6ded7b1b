#include "game/search/SearchScene.h"

#include "engine/core/SceneManager.h"
#include "game/api/ApiAccess.h"
#include "game/collect/CollectScene.h"
#include "game/data/SearchDeffine.h"
#include "game/nav/SceneController.h"
#include "game/standins/PlaceholderScenes.h"

// The stand-in Search until the stage and spot views replace it: its one spot button opens a
// round at stage 1, spot 1 on the server and moves to "Collect", which uncovers itself once the
// round is ready.
void SearchScene::Register() {
  PlaceholderScenes::RegisterSearch([] {
    SearchDeffine::StageId = 1;
    SearchDeffine::SpotId = 1;
    ApiAccess::Collect(1, 1, [] {
      if (auto* c = SceneController::Instance())
        c->NextScene(CollectScene::SCENE_NAME, engine::LoadSceneMode::Single, true);
    });
  });
}
