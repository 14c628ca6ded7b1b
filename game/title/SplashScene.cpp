#include "game/title/SplashScene.h"

#include "game/standins/PlaceholderScenes.h"

// The stand-in splash until the studio's own one replaces it.
void SplashScene::Register() { PlaceholderScenes::RegisterSplash(); }
