/*
 * Turns one species id into the look of a tile. Initialize combines three sources: the player's
 * record for ownership and favourite slots, the master data for the name, and the stored id lists
 * for the badges. It also adds to the shared working favourites, so the list has to be emptied
 * before a grid of tiles is initialized. IconReset later undoes the badges, both on screen and in
 * storage.
 */
#include "game/library/LibraryDewlet.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/Cache.h"
#include "game/data/PrefsData.h"
#include "vantic/ui/AtlasImage.h"

namespace {

bool Contains(const std::vector<int>& list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); }

void Show(const engine::Ref<engine::GameObject>& obj, bool on) {
  if (auto* go = obj.Get()) go->SetActive(on);
}

}  // namespace

namespace {
std::string ThreeDigits(int id) {
  char digits[16];
  // Pads to at least three digits: 7 becomes "007", while 1234 keeps its four. Sixteen bytes hold
  // any 32-bit int with its sign and terminator.
  std::snprintf(digits, sizeof digits, "%03d", id);
  return digits;
}
}  // namespace

std::string LibraryDewlet::SpriteName(int id) { return "Dewlet/Sprites/" + ThreeDigits(id); }

std::string LibraryDewlet::SilhouetteName(int id) { return "Library/Silhouettes/" + ThreeDigits(id); }

void LibraryDewlet::Initialize(int id) {
  dewletId = id;
  if (auto* img = dewletSprite.Get()) img->SetSprite(std::string_view(SpriteName(id)));
  auto user = Cache::UserData();
  auto master = Cache::MasterData();
  // Owned means that a record exists; the catch count in it is not looked at.
  const bool owned = user && user->userCharas().count(id) > 0;
  bool favourite = false;
  if (user && user->userFavorite()) {
    const auto& f = *user->userFavorite();
    // Id 0 is never a favourite, even when a slot holds 0.
    favourite = id != 0 && (f.chara_id1 == id || f.chara_id2 == id || f.chara_id3 == id || f.chara_id4 == id ||
                            f.chara_id5 == id);
  }
  // Appended in the order the tiles are initialized, not in slot order. A second call for the same
  // id without clearing the list would enter it twice.
  if (favourite && user) user->favoriteDewlet.push_back(id);
  Show(favoriteIcon, favourite);
  std::string label;
  if (owned && master) {
    auto it = master->masterCharas().find(id);
    if (it != master->masterCharas().end()) label = it->second.name;
  }
  if (auto* t = name.Get()) t->SetText(label);
  const bool isNew = Contains(PrefsData::NewDewletUserData(), id);
  Show(newIcon, owned && isNew);
  // The new badge wins when the id is in both lists, so at most one of the two is visible.
  Show(featureIcon, owned && !isNew && Contains(PrefsData::FeatureDewletUserData(), id));
  Show(unacquiredBackground, !owned);
  Show(silhouetteImage, !owned);
  if (auto* go = silhouetteImage.Get())
    if (auto* img = go->GetComponent<Vantic::UI::AtlasImage>()) img->SetSprite(std::string_view(SilhouetteName(id)));
  // A species not owned cannot be chosen: its empty heart is not drawn (a favourite slot that
  // names it still shows the full heart).
  if (auto* b = favoriteButton.Get())
    if (auto* img = b->gameObject()->GetComponent<Vantic::UI::AtlasImage>())
      img->SetColor(owned ? engine::Color::white() : engine::Color::clear());
}

void LibraryDewlet::IconReset() {
  Show(newIcon, false);
  Show(featureIcon, false);
  PrefsData::RemoveNewDewletUserData(dewletId);
  PrefsData::RemoveFeatureDewletUserData(dewletId);
}
