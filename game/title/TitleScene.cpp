#include "game/title/TitleScene.h"

#include "game/api/ApiAccess.h"
#include "game/nav/SceneController.h"
#include "game/standins/PlaceholderScenes.h"

// The stand-in title until the real one replaces it: a tap logs in (a fresh device registers)
// and moves to "Home".
void TitleScene::Register() {
  PlaceholderScenes::RegisterTitle([] {
    ApiAccess::Title([] {
      if (auto* c = SceneController::Instance()) c->NextScene(SceneController::HOME_SCENE);
    });
  });
}
