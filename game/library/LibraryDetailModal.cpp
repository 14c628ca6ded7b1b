/*
 * Fills the detail card from the cached master and player data. DetailsUpdate comes first: it
 * looks the species up, writes the texts that apply to every species, then compares the catch
 * count with the two thresholds of its rarity to decide which further descriptions open. Show then
 * displays the card without losing the close action bound by Initialize. Widgets that are not
 * bound are skipped.
 */
#include "game/library/LibraryDetailModal.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Debug.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/Cache.h"
#include "game/data/PrefsData.h"

namespace {

void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
  if (auto* label = t.Get()) label->SetText(s);
}
void SetVisible(const engine::Ref<engine::GameObject>& obj, bool on) {
  if (auto* go = obj.Get()) go->SetActive(on);
}

}  // namespace

std::string LibraryDetailModal::RareText(int rareValue) {
  // Clamping keeps the result at five stars whatever the data says: 3 gives "★★★☆☆", 7 gives five
  // full stars and -1 gives none.
  const int filled = std::clamp(rareValue, 0, MaxRare);
  std::string s;
  for (int i = 0; i < MaxRare; ++i) s += i < filled ? "★" : "☆";
  return s;
}

void LibraryDetailModal::Initialize() {
  engine::Ref<LibraryDetailModal> self(this);
  SetClose([self] {
    if (self) self->Hide();
  });
}

bool LibraryDetailModal::Show() {
  // Copied before the base call, which may replace closeAction, and put back only if one was set;
  // without Initialize the base binding stays.
  auto close = closeAction;
  const bool shown = SingleButtonDialog::Show();
  if (close) SetClose(close);
  return shown;
}

void LibraryDetailModal::DetailsUpdate(int id) {
  dewletId = id;
  auto master = Cache::MasterData();
  auto user = Cache::UserData();
  if (!master) return;
  auto it = master->masterCharas().find(id);
  if (it == master->masterCharas().end()) {
    engine::Debug::LogWarningFormat("図鑑: 種 {} はマスターデータにありません。カードは開きません。", id);
    return;
  }
  const m_chara& c = it->second;
  // Stays 0 when there is no player data or the player has no record of the species.
  int n = 0;
  if (user) {
    auto owned = user->userCharas().find(id);
    if (owned != user->userCharas().end()) n = owned->second.chara_count;
  }
  if (auto* rt = statementContents.Get()) rt->SetLocalPosition({0, 0, 0});  // descriptions from the top
  if (auto* img = dewletImage.Get()) img->SetSprite(Cache::GetDewletSprite(id));
  if (auto* img = CharaType.Get()) img->SetSprite(Cache::GetTypeIconSprites(c.chara_type));
  SetText(dewletName, c.name);
  SetText(rare, RareText(c.rare));
  SetText(stage, c.stage_text);
  SetText(spot, c.spot_text);
  SetText(possession, std::to_string(n));
  SetText(statement1, c.statement1);
  // The card is reused for every species, so the old texts are blanked here and filled again below
  // only when a threshold is reached.
  SetText(statement2, "");
  SetText(statement3, "");
  SetVisible(labelStatement1, true);
  SetVisible(labelStatement2, true);
  const auto& features = PrefsData::FeatureDewletUserData();
  SetVisible(newStatement, std::find(features.begin(), features.end(), id) != features.end());
  // A rarity without thresholds keeps both further descriptions locked (nothing to count to).
  auto target = master->masterTargetValues().find(c.rare);
  if (target == master->masterTargetValues().end()) {
    SetText(openStatement1, "-");
    SetText(openStatement2, "-");
    return;
  }
  const int t1 = target->second.target_value1, t2 = target->second.target_value2;
  // With thresholds of, say, 5 and 10 and n = 7 the plates would read 0 and 3: the second
  // description opens and the third stays locked. The max keeps a passed threshold from showing a
  // negative number.
  SetText(openStatement1, std::to_string(std::max(0, t1 - n)));
  SetText(openStatement2, std::to_string(std::max(0, t2 - n)));
  if (n >= t1) {
    SetText(statement2, c.statement2);
    SetVisible(labelStatement1, false);
  }
  if (n >= t2) {
    SetText(statement3, c.statement3);
    SetVisible(labelStatement2, false);
  }
}
