#include "game/title/TitleScene.h"

#include "game/api/ApiAccess.h"
#include "game/content/ContentUpdate.h"
#include "game/nav/SceneController.h"
#include "game/standins/PlaceholderScenes.h"

// The stand-in title until the real one replaces it: a tap logs in (a fresh device registers)
// and, once the content update has run (it never holds the player back), moves to "Home".
void TitleScene::Register() {
  PlaceholderScenes::RegisterTitle([] {
    ApiAccess::Title([] {
      ContentUpdate::Run([] {
        if (auto* c = SceneController::Instance()) c->NextScene(SceneController::HOME_SCENE);
      });
    });
  });
}
