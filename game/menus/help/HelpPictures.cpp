/*
 * Looks the path up as a sprite before loading it, so an empty path, a missing file and a failed
 * load all end in one logged error and a null result.
 */
#include "game/menus/help/HelpPictures.h"

#include "engine/core/Debug.h"
#include "engine/resources/Resources.h"

namespace Help {

engine::SpritePtr LoadHelpSprite(const std::string& path) {
  engine::SpritePtr sprite;
  if (!path.empty() && engine::Resources::FindFile(typeid(engine::Sprite), path))
    sprite = engine::Resources::Load<engine::Sprite>(path);
  if (!sprite) engine::Debug::LogErrorFormat("リソースがありません: {}", path);
  return sprite;
}

}  // namespace Help
