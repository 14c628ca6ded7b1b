/*
 * Lays out the whole grid in one pass. Sections groups the species, then Initialize walks the
 * groups with a running y, placing a label and its tiles, and binds each tile's buttons according
 * to ownership. The same grouping is used when the label images are created, so labels and
 * sections match by index.
 */
#include "game/library/LibraryDewletManager.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/data/Cache.h"
#include "game/library/LibraryDewlet.h"
#include "game/library/LibraryDewletButtonManager.h"
#include "vantic/resources/ObjectManager.h"

std::vector<LibraryDewletManager::Section> LibraryDewletManager::Sections() {
  std::vector<Section> sections;
  auto master = Cache::MasterData();
  if (!master) return sections;
  for (int id : master->masterCharaOrder()) {
    auto it = master->masterCharas().find(id);
    // An id in the order list without a master row is left out.
    if (it == master->masterCharas().end()) continue;
    const int album = it->second.stage_id_album;
    // Species of one album need not be adjacent: albums 2, 1, 2 give section 2 with the first and
    // third species, then section 1 with the second.
    auto s = std::find_if(sections.begin(), sections.end(), [album](const Section& x) { return x.stageIdAlbum == album; });
    if (s == sections.end()) {
      sections.push_back({album, {}});
      // push_back may move the storage and invalidate s, so it is taken again from the new end.
      s = sections.end() - 1;
    }
    s->charaIds.push_back(id);
  }
  return sections;
}

engine::Vector3 LibraryDewletManager::TilePosition(float labelY, int i) {
  // Integer division gives the row and the remainder the column: tile 7 is in column 1, row 1, at
  // x = -296 and y = labelY - 438.
  return {InitialPosition.x + DewletSpace.x * static_cast<float>(i % HorizontalCount),
          labelY + (InitialPosition.y - DewletSpace.y * static_cast<float>(i / HorizontalCount)), 0};
}

void LibraryDewletManager::Initialize() {
  auto user = Cache::UserData();
  // The working favourites are rebuilt from the server's record as the tiles are made.
  if (user) user->favoriteDewlet.clear();
  // d is the y of the current section's label, c the y of the tile placed last; both go down into
  // negative values.
  float d = 0, c = 0;
  const auto sections = Sections();
  for (size_t s = 0; s < sections.size(); ++s) {
    if (s < labelImages.size()) {
      if (auto* label = labelImages[s].Get()) label->SetLocalPosition({0, d, 0});
    } else {
      engine::Debug::LogWarningFormat("図鑑: 区分 {} の見出し画像がありません。見出しなしで並べます。", s);
    }
    const auto& ids = sections[s].charaIds;
    for (int i = 0; i < static_cast<int>(ids.size()); ++i) {
      const int id = ids[static_cast<size_t>(i)];
      engine::GameObject* go = Vantic::ObjectManager::Instantiate(libraryDewletTemplate, dewletParent.Get());
      auto* tile = go ? go->GetComponent<LibraryDewlet>() : nullptr;
      // The position comes from i, so a tile that could not be made leaves its cell empty and the
      // others do not move up.
      if (!tile) continue;
      // Unique names, so scripted runs and tests can press a given tile and heart.
      go->SetName("Tile_" + std::to_string(id));
      if (auto* heart = tile->getfavoriteButton()) heart->gameObject()->SetName("Favorite_" + std::to_string(id));
      tile->Initialize(id);
      // The same test as in the tile's own Initialize, so look and action agree. The heart of a
      // species not owned gets no action.
      const bool owned = user && user->userCharas().count(id) > 0;
      if (auto* buttons = libraryDewletButtonManager.Get()) {
        if (owned) {
          engine::Ref<LibraryDewlet> ref(tile);
          buttons->OnLibraryDewlet(tile->getDewletDetailButton(), id, [ref] {
            if (ref) ref->IconReset();
          });
          buttons->SetFavorite(tile->getfavoriteButton(), id, tile->getFavoriteIcon());
        } else {
          buttons->SetHintModal(tile->getDewletDetailButton(), id);
        }
      }
      c = TilePosition(d, i).y;
      go->transform()->SetLocalPosition(TilePosition(d, i));
      tiles_.emplace_back(tile);
    }
    // Seven tiles under a label at 0 end with c = -438, which puts the next label at -608.
    d = c - StageMargin;
  }
  // c is negative, so subtracting it adds height: -438 gives 570. Without any tiles the height is
  // just labelSize.
  if (auto* content = rectTransform.Get()) content->SetSizeDelta({0, labelSize - c});
}
