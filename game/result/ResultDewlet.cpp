/*
 * Shows one caught Dewlet, keeps it hopping and opens its detail card on a tap. Initialize sets
 * the picture and badges and starts Move, which runs an upward tween, then a downward one, then
 * calls itself again. hop_ holds the tween of the current stage, so OnDestroy can end the loop in
 * either one.
 */
#include "game/result/ResultDewlet.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/data/Cache.h"
#include "game/result/ResultDefine.h"
#include "game/result/ResultDetailDialog.h"
#include "game/sound/SoundData.h"
#include "vantic/dialog/DialogManager.h"
#include "vantic/sound/SEPlayer.h"

void ResultDewlet::Initialize(int dewletId, const std::map<int, int>& getDewlets,
                              const std::vector<int>& addFeatureDewlets) {
  dewletId_ = dewletId;
  if (dewletSprite) dewletSprite->SetSprite(Cache::GetDewletSprite(dewletId));
  auto user = Cache::UserData();
  auto batch = getDewlets.find(dewletId);
  bool first = false;
  if (user && batch != getDewlets.end()) {
    auto owned = user->userCharas().find(dewletId);
    // With 2 in the batch and 2 owned this is a first catch; 3 owned means one came earlier. The
    // cache must already include the batch.
    first = owned != user->userCharas().end() && owned->second.chara_count == batch->second;
  }
  if (newSprite) newSprite->SetActive(first);
  const bool feature = dewletId != ResultDefine::KING_DEWLET &&
                       std::find(addFeatureDewlets.begin(), addFeatureDewlets.end(), dewletId) != addFeatureDewlets.end();
  if (featureSprite) featureSprite->SetActive(feature);
  if (!detailDialog) detailDialog = Vantic::Dialog::DialogManager::GetInstance().GetDialog<ResultDetailDialog>();
  Move();
}

void ResultDewlet::Move() {
  engine::RectTransform* t = moveObject.Get();
  if (!t) return;
  moveHeight = engine::Random::Range(JUMP_HEIGHT_MIN, JUMP_HEIGHT_MAX);
  // Time grows with height, so low and high hops have the same average speed: a height of 35 takes
  // 35 / 50 × 3 = 2.1 s each way.
  moveTime = moveHeight / JUMP_HEIGHT_MAX * ARRIVE_TOP_SECOND;
  engine::Ref<ResultDewlet> self(this);
  hop_ = engine::DOLocalMoveY(t, moveHeight, moveTime).SetEase(engine::Ease::InOutFlash).OnComplete([self] {
    if (!self || !self->moveObject) return;
    self->hop_ = engine::DOLocalMoveY(self->moveObject.Get(), 0, self->moveTime)
                     .SetEase(engine::Ease::InOutFlash)
                     .OnComplete([self] {
                       if (self) self->Move();
                     });
  });
}

void ResultDewlet::OnPointerClick(engine::PointerEventData&) {
  ResultDetailDialog* dialog = detailDialog.Get();
  if (!dialog || dialog->IsShow()) return;
  Vantic::Sound::SEPlayer::Play(SoundData::SE_TOUCH);
  // The card is filled before it is shown; the test above keeps a tap from changing a card already
  // open.
  dialog->DetailsUpdate(dewletId_);
  dialog->Show();
}

void ResultDewlet::OnDestroy() { hop_.Kill(); }
