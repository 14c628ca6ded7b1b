#pragma once
// The sprites a selectable control swaps in for each state (empty keeps the normal sprite).
#include "engine/render/Sprite.h"

namespace engine {

struct SpriteState {
  SpritePtr highlightedSprite;
  SpritePtr pressedSprite;
  SpritePtr disabledSprite;
};

}  // namespace engine
