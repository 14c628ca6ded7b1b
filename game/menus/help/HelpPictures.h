#pragma once
// Loads a help picture by resource path: the sprite, or null with the error "リソースがありません".
#include <string>

#include "engine/render/Sprite.h"

namespace Help {

engine::SpritePtr LoadHelpSprite(const std::string& path);

}  // namespace Help
