#pragma once
// An image that takes its sprite by name from a sprite atlas, so many images share one texture
// (a screen of tiles draws with a handful of texture binds). Without a sprite it draws nothing
// (an ordinary image would draw a plain rectangle).
//
//   auto* img = go->AddComponent<Vantic::UI::AtlasImage>();
//   img->SetSpriteAtlas(Vantic::UI::AtlasImage::LoadAtlas("Library/Atlas/library"));
//   img->SetSprite("Dewlet/Sprites/007");
#include <string>
#include <string_view>

#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Image.h"

namespace Vantic::UI {

class AtlasImage final : public engine::Image {
 public:
  const std::string& spriteName() const { return m_SpriteName; }
  /// A different name is stored and looked up in the atlas.
  void SetSpriteName(std::string_view name);
  const engine::SpriteAtlasPtr& spriteAtlas() const { return m_SpriteAtlas; }
  /// A different atlas is stored and the name looked up in it.
  void SetSpriteAtlas(engine::SpriteAtlasPtr atlas);
  /// Sets the sprite by name.
  void SetSprite(std::string_view name) { SetSpriteName(name); }
  /// Sets the sprite directly; the name follows the sprite's own name (without "(Clone)").
  void SetSprite(engine::SpritePtr sprite);

  void PopulateMesh(engine::UIMesh& mesh) override;

  /// The packaged atlas at `path` (its PNG and its name table "<path>.txt" beside it), shared
  /// while anyone holds it; null (logged) when either file is missing or the table is broken.
  static engine::SpriteAtlasPtr LoadAtlas(const std::string& path);

 private:
  void Resolve();
  std::string m_SpriteName;
  engine::SpriteAtlasPtr m_SpriteAtlas;
  std::string _lastSpriteName;
  bool lookedUp_ = false;
};

}  // namespace Vantic::UI
