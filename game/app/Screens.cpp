// Every scene of the game, registered in one place.
#include "game/app/GameSetup.h"
#include "game/collect/CollectScene.h"
#include "game/home/HomeScene.h"
#include "game/library/LibraryScene.h"
#include "game/nav/SystemScene.h"
#include "game/result/ResultScene.h"
#include "game/search/SearchScene.h"
#include "game/title/SplashScene.h"
#include "game/title/TitleScene.h"

namespace Dewlets {

// A new scene needs its header included above and its own Register call in this list. The calls
// are independent statements that pass nothing to one another, and no result is checked.
void RegisterScreens() {
  SystemScene::Register();
  SplashScene::Register();
  TitleScene::Register();
  HomeScene::Register();
  SearchScene::Register();
  CollectScene::Register();
  ResultScene::Register();
  LibraryScene::Register();
}

}  // namespace Dewlets
