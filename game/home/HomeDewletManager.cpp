/*
 * Hands out swimming spots so that no two creatures hold the same target. InitDewlet creates the
 * creatures and fills openSpots_; DewletUpdate gives each idle creature a trip whose target moves
 * to closeSpots_, and the creature gives it back through returnSpot_ when its next trip starts.
 * InitDewlet is meant to run once, before the first DewletUpdate, because it sets that callback
 * and appends to homeDewlets_ without emptying it.
 */
#include "game/home/HomeDewletManager.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/RectTransform.h"
#include "game/data/Cache.h"
#include "vantic/core/LinqExtensions.h"

namespace Home {

void HomeDewletManager::InitDewlet() {
  returnSpot_ = [this](const std::optional<Spot>& spot) { SetCloseSpot(spot); };
  std::vector<int> slots;
  if (auto user = Cache::UserData(); user && user->userFavorite()) {
    const u_favorite& f = *user->userFavorite();
    slots = {f.chara_id1, f.chara_id2, f.chara_id3, f.chara_id4, f.chara_id5};
  }
  auto master = Cache::MasterData();
  const std::vector<engine::Ref<engine::RectTransform>> shuffled =
      Vantic::Extensions::LinqExtensions::Shuffle(originSpots);
  size_t k = 0;
  for (int id : slots) {
    // A slot holding 0 is skipped and uses up no starting spot, and neither does an id missing
    // from the master data.
    if (id == 0) continue;
    if (!master || !master->masterCharas().contains(id)) {
      engine::Debug::LogWarningFormat("お気に入りのDewlet {} はマスターにないため、アクアリウムに出しません", id);
      continue;
    }
    if (!dewletTemplate || k >= shuffled.size() || !shuffled[k]) {
      engine::Debug::LogError("アクアリウムのスポットが足りないため、お気に入りのDewletを出せません");
      break;
    }
    engine::GameObject* go =
        dewletTemplate->Instantiate(shuffled[k]->position(), engine::Quaternion::identity(), transform());
    auto* dewlet = go->GetComponent<HomeDewlet>();
    ++k;
    if (!dewlet) continue;
    dewlet->Initialize(id);
    homeDewlets_.emplace_back(dewlet);
  }
  openSpots_.clear();
  closeSpots_.clear();
  // Ids count from 1 by list position, and an absent spot leaves a gap: with the second of four
  // missing, the ids are 1, 3 and 4. The spots where creatures start are open as well.
  for (size_t i = 0; i < originSpots.size(); ++i)
    if (originSpots[i]) openSpots_.push_back({static_cast<int>(i) + 1, originSpots[i]->localPosition()});
  closeSpots_.reserve(openSpots_.size());  // moving spots between the lists never allocates
}

void HomeDewletManager::DewletUpdate() {
  for (const engine::Ref<HomeDewlet>& ref : homeDewlets_) {
    HomeDewlet* dewlet = ref.Get();
    if (!dewlet || dewlet->IsMove()) continue;
    // The new target is taken before SetMove frees the old one, so a creature is never sent to the
    // target it is leaving. With no spot open it stays idle and asks again next frame.
    if (std::optional<MoveData> data = CreateMoveData()) dewlet->SetMove(*data, returnSpot_);
  }
}

std::optional<MoveData> HomeDewletManager::CreateMoveData() {
  std::optional<Spot> target = GetOpenSpot();
  if (!target) return std::nullopt;
  MoveData data;
  data.targetSpot = target;
  // The probability counts in ten-thousandths, so 3000 passes about three times in ten.
  if (emotionProbability >= engine::Random::Range(0, 10000)) {
    data.emotionFlag = true;
    data.emotionWaitTime = engine::Random::Range(EMOTION_MIN_SECOND, EMOTION_MAX_SECOND);
  }
  if (wordProbability >= engine::Random::Range(0, 10000)) data.wordFlag = true;
  data.stayTime = engine::Random::Range(STAY_MIN_SECOND, STAY_MAX_SECOND);
  return data;
}

std::optional<Spot> HomeDewletManager::GetOpenSpot() {
  if (openSpots_.empty()) return std::nullopt;
  const auto pick = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(openSpots_.size())));
  Spot spot = openSpots_[pick];
  openSpots_.erase(openSpots_.begin() + static_cast<std::ptrdiff_t>(pick));
  closeSpots_.push_back(spot);
  return spot;
}

void HomeDewletManager::SetCloseSpot(const std::optional<Spot>& spot) {
  // An empty target, as on a first trip, changes nothing, and neither does an id that is not in
  // closeSpots_, so freeing a spot twice cannot list it as open twice.
  if (!spot) return;
  for (auto it = closeSpots_.begin(); it != closeSpots_.end(); ++it)
    if (it->id == spot->id) {
      openSpots_.push_back(*spot);
      closeSpots_.erase(it);
      return;
    }
}

}  // namespace Home
