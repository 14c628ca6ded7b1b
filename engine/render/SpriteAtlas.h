#pragma once
// Many named sprites packed into one texture, so a screen of them draws with a handful of texture
// binds. The art generator writes the texture (PNG) and a name table beside it:
//
//   dewlets-atlas 1
//   <name> <x> <y> <width> <height>        one line per sprite, pixels, bottom-left origin
//
//   auto atlas = SpriteAtlas::FromTable(texture, tableText, "Library/Atlas/library");
//   SpritePtr tile = atlas->GetSprite("Library/UI/tile");
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Rect.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

class SpriteAtlas {
 public:
  /// First line of a name table.
  static constexpr const char* TABLE_HEADER = "dewlets-atlas 1";

  struct Entry {
    std::string name;
    Rect rect;  // texture pixels, bottom-left origin
  };

  /// An atlas over `texture` with the given regions (pivot centre, 100 pixels per unit, as
  /// packaged pictures load); regions that leave the texture are logged and skipped. Null
  /// without a texture.
  static std::shared_ptr<SpriteAtlas> Create(TexturePtr texture, const std::vector<Entry>& entries, std::string name = {});
  /// An atlas from a name table (format above); null (logged with the line) when the header is
  /// missing or a line cannot be read.
  static std::shared_ptr<SpriteAtlas> FromTable(TexturePtr texture, std::string_view table, std::string name = {});
  /// The table text for `entries` (what the art generator writes).
  static std::string WriteTable(const std::vector<Entry>& entries);

  /// The sprite of that name, or null.
  SpritePtr GetSprite(std::string_view spriteName) const;
  /// Number of sprites.
  size_t spriteCount() const { return sprites_.size(); }
  /// Every sprite name, sorted.
  std::vector<std::string> names() const;
  const TexturePtr& texture() const { return texture_; }
  const std::string& name() const { return name_; }

 private:
  SpriteAtlas() = default;
  TexturePtr texture_;
  std::string name_;
  std::map<std::string, SpritePtr, std::less<>> sprites_;
};

using SpriteAtlasPtr = std::shared_ptr<SpriteAtlas>;

}  // namespace engine
