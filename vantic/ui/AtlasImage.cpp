/*
 * Keeps the sprite name, the atlas and the shown sprite in step. The name and atlas setters end in
 * Resolve, which asks the atlas, while a sprite given directly sets the names itself and bypasses
 * the look-up. LoadAtlas shares loaded atlases between images through a cache that does not own
 * them.
 */
#include "vantic/ui/AtlasImage.h"

#include <map>
#include <memory>

#include "engine/core/Debug.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "engine/ui/UIMesh.h"

namespace Vantic::UI {

namespace {

std::string WithoutClone(std::string name) {
  constexpr std::string_view kClone = "(Clone)";
  // Removes every occurrence: "007(Clone)(Clone)" becomes "007".
  for (size_t at = name.find(kClone); at != std::string::npos; at = name.find(kClone)) name.erase(at, kClone.size());
  return name;
}

}  // namespace

void AtlasImage::SetSpriteName(std::string_view name) {
  // lookedUp_ lets the first call through even when the name equals the initial empty one. Later,
  // repeating a name does nothing, even if its look-up found no sprite.
  if (m_SpriteName == name && lookedUp_) return;
  m_SpriteName = std::string(name);
  Resolve();
}

void AtlasImage::SetSpriteAtlas(engine::SpriteAtlasPtr atlas) {
  if (m_SpriteAtlas == atlas) return;
  m_SpriteAtlas = std::move(atlas);
  _lastSpriteName.clear();  // a new atlas: look the name up again
  Resolve();
}

void AtlasImage::SetSprite(engine::SpritePtr sprite) {
  // A sprite given directly keeps the name in step, so a later look-up does not undo it.
  m_SpriteName = sprite ? WithoutClone(sprite->name()) : std::string();
  _lastSpriteName = m_SpriteName;
  lookedUp_ = true;
  // Comes last because the move empties the pointer whose name was read above. The Image::
  // qualifier keeps this from calling itself.
  Image::SetSprite(std::move(sprite));
}

void AtlasImage::Resolve() {
  lookedUp_ = true;
  // The sprite() test makes an unchanged name search again while nothing is shown.
  if (m_SpriteName == _lastSpriteName && sprite()) return;
  _lastSpriteName = m_SpriteName;
  Image::SetSprite(m_SpriteAtlas && !m_SpriteName.empty() ? m_SpriteAtlas->GetSprite(m_SpriteName) : nullptr);
}

void AtlasImage::PopulateMesh(engine::UIMesh& mesh) {
  if (!activeSprite()) return;  // nothing to show: no plain rectangle either
  Image::PopulateMesh(mesh);
}

engine::SpriteAtlasPtr AtlasImage::LoadAtlas(const std::string& path) {
  // Weak pointers let an atlas go with its last user; the next request then loads it again and
  // replaces the expired entry.
  static std::map<std::string, std::weak_ptr<engine::SpriteAtlas>> cache;
  if (auto alive = cache[path].lock()) return alive;
  if (!engine::Resources::FindFile(typeid(engine::Texture), path) ||
      !engine::Resources::FindFile(typeid(engine::TextAsset), path)) {
    engine::Debug::LogErrorFormat("Sprite atlas {} is missing (its .png or .txt); build the resources (artgen) again.", path);
    return nullptr;
  }
  auto texture = engine::Resources::Load<engine::Texture>(path);
  auto table = engine::Resources::Load<engine::TextAsset>(path);
  if (!texture || !table) return nullptr;
  auto atlas = engine::SpriteAtlas::FromTable(texture, table->text(), path);
  cache[path] = atlas;
  return atlas;
}

}  // namespace Vantic::UI
