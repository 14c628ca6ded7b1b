#include "game/library/LibraryScene.h"

#include "game/standins/PlaceholderScenes.h"

// The stand-in Library until the picture book replaces it.
void LibraryScene::Register() { PlaceholderScenes::RegisterLibrary(); }
