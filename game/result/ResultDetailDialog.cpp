/*
 * Fills a card with one species' master data and the player's count, opening the second and third
 * descriptions once the count reaches the two targets set for its rarity. DetailsUpdate can be
 * called again for another species, so it also resets texts and labels the last one may have
 * changed.
 */
#include "game/result/ResultDetailDialog.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/Cache.h"
#include "game/result/ResultAdvertiseDialogDewlet.h"

std::string ResultDetailDialog::Stars(int rareValue) {
  // A rarity of 7 is drawn as five filled stars and -1 as none; 3 gives ★★★☆☆.
  const int filled = std::clamp(rareValue, 0, 5);
  std::string out;
  for (int i = 0; i < 5; ++i) out += i < filled ? "★" : "☆";
  return out;
}

void ResultDetailDialog::DetailsUpdate(int id) {
  // Both texts are written again only when their target is reached, so without this the previous
  // species' descriptions would stay.
  if (statement2) statement2->SetText("");
  if (statement3) statement3->SetText("");
  dewletId = id;
  if (statementContents) statementContents->SetLocalPosition({0, 0, 0});
  auto master = Cache::MasterData();
  if (!master) return;
  auto chara = master->masterCharas().find(id);
  if (chara == master->masterCharas().end()) {
    engine::Debug::LogErrorFormat("配列外参照です (species {})", id);
    return;
  }
  const m_chara& m = chara->second;
  const int c = ResultAdvertiseDialogDewlet::Owned(id);
  auto target = master->masterTargetValues().find(m.rare);
  // A rarity without a row has targets of 0, which a count of 0 already meets, so both
  // descriptions open. With targets 5 and 10 and 7 owned, the second description shows and the
  // third still needs 10 - 7 = 3.
  const int t1 = target == master->masterTargetValues().end() ? 0 : target->second.target_value1;
  const int t2 = target == master->masterTargetValues().end() ? 0 : target->second.target_value2;

  if (dewletImage) dewletImage->SetSprite(Cache::GetDewletSprite(id));
  if (CharaType) CharaType->SetSprite(Cache::GetTypeIconSprites(m.chara_type));
  if (dewletName) dewletName->SetText(m.name);
  if (rare) rare->SetText(Stars(m.rare));
  if (stage) stage->SetText(m.stage_text);
  if (spot) spot->SetText(m.spot_text);
  if (possession) possession->SetText(std::to_string(c));
  if (statement1) statement1->SetText(m.statement1);
  if (labelStatement1) labelStatement1->SetActive(true);
  if (labelStatement2) labelStatement2->SetActive(true);
  if (openStatement1) openStatement1->SetText(std::to_string(t1 - c));
  if (openStatement2) openStatement2->SetText(std::to_string(t2 - c));
  if (c >= t1) {
    if (statement2) statement2->SetText(m.statement2);
    if (labelStatement1) labelStatement1->SetActive(false);
  }
  if (c >= t2) {
    if (statement3) statement3->SetText(m.statement3);
    if (labelStatement2) labelStatement2->SetActive(false);
  }
}
