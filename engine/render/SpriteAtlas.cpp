/*
 * Turns a name table or a list of entries into sprites that share one texture, and writes such a
 * list back as text. A table is first read into entries and then goes through the same factory
 * that takes a list directly. An unreadable table gives no atlas at all, while a bad region costs
 * just its own sprite.
 */
#include "engine/render/SpriteAtlas.h"

#include <sstream>

#include "engine/core/Debug.h"

namespace engine {

std::shared_ptr<SpriteAtlas> SpriteAtlas::Create(TexturePtr texture, const std::vector<Entry>& entries, std::string name) {
  if (!texture) {
    Debug::LogErrorFormat("SpriteAtlas {}: no texture; the atlas is not made.", name);
    return nullptr;
  }
  std::shared_ptr<SpriteAtlas> atlas(new SpriteAtlas());
  atlas->texture_ = std::move(texture);
  atlas->name_ = std::move(name);
  for (const auto& e : entries) {
    SpritePtr s = Sprite::Create(atlas->texture_, e.rect, {0.5f, 0.5f}, 100.0f, e.name);
    if (!s) {
      Debug::LogWarningFormat("SpriteAtlas {}: sprite {} lies outside the texture; it is left out.", atlas->name_, e.name);
      continue;
    }
    // When a name occurs twice, the later valid entry replaces the earlier one.
    atlas->sprites_[e.name] = std::move(s);
  }
  return atlas;
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::FromTable(TexturePtr texture, std::string_view table, std::string name) {
  std::istringstream in{std::string(table)};
  std::string line;
  if (!std::getline(in, line) || line != TABLE_HEADER) {
    Debug::LogErrorFormat("SpriteAtlas {}: the name table does not start with \"{}\"; regenerate it with artgen.", name,
                          TABLE_HEADER);
    return nullptr;
  }
  std::vector<Entry> entries;
  int number = 1;
  while (std::getline(in, line)) {
    ++number;
    if (line.empty()) continue;
    std::istringstream fields(line);
    Entry e;
    // Fields are split at white space, so a name must not contain any: "my tile 0 0 8 8" fails at
    // x. Text after the fifth field is ignored.
    if (!(fields >> e.name >> e.rect.x >> e.rect.y >> e.rect.width >> e.rect.height)) {
      Debug::LogErrorFormat("SpriteAtlas {}: line {} of the name table cannot be read (\"{}\"); regenerate it with artgen.",
                            name, number, line);
      return nullptr;
    }
    entries.push_back(std::move(e));
  }
  return Create(std::move(texture), entries, std::move(name));
}

std::string SpriteAtlas::WriteTable(const std::vector<Entry>& entries) {
  std::ostringstream out;
  out << TABLE_HEADER << "\n";
  for (const auto& e : entries)
    out << e.name << ' ' << e.rect.x << ' ' << e.rect.y << ' ' << e.rect.width << ' ' << e.rect.height << "\n";
  return out.str();
}

SpritePtr SpriteAtlas::GetSprite(std::string_view spriteName) const {
  // The map's std::less<> lets find compare a string_view directly, without building a
  // std::string.
  auto it = sprites_.find(spriteName);
  return it == sprites_.end() ? nullptr : it->second;
}

std::vector<std::string> SpriteAtlas::names() const {
  std::vector<std::string> out;
  for (const auto& [n, s] : sprites_) out.push_back(n);
  return out;
}

}  // namespace engine
