#include "game/home/HomeScene.h"

#include "game/standins/PlaceholderScenes.h"

// The stand-in Home until the aquarium replaces it.
void HomeScene::Register() { PlaceholderScenes::RegisterHome(); }
