/*
 * Awards run as a loop through callbacks: SetBackGround stores a level and opens the dialog,
 * closing the dialog calls ShowAnimation, and the finished reveal calls SetBackGround again one
 * level higher until the target is reached. showDate_ carries the award from one step to the next.
 * CheckCollectionRate turns the touch blocker on, and SetBackGround turns it off when nothing is
 * left to award.
 */
#include "game/home/HomeBackGroundManager.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "game/data/Cache.h"
#include "game/data/PrefsData.h"
#include "game/data/PrefsDeffine.h"
#include "game/home/RewardDialog.h"
#include "game/sound/SoundData.h"
#include "vantic/dialog/DialogManager.h"
#include "vantic/sound/SEPlayer.h"

void HomeBackGroundManager::Start() {
  SetBlocking(false);
  const int nowState = StoredState();
  rewardDialog_ = Vantic::Dialog::DialogManager::GetInstance().GetDialog<RewardDialog>();
  ShowCurrentStateObject(nowState);
  InvokeRealtime(
      [this, nowState] {
        // The species are counted when the delay ends, not when the scene starts; without user
        // data the count is 0.
        auto user = Cache::UserData();
        CheckCollectionRate(nowState, user ? static_cast<int>(user->userCharas().size()) : 0);
      },
      CheckWaitTime);
}

int HomeBackGroundManager::StoredState() { return PrefsData::LoadIntData(PrefsDeffine::COLLECTION_RATE_STATE); }

int HomeBackGroundManager::LevelFor(int possessionNum, int levels) {
  // With six decorations, 27 species give level 2, 50 to 52 give level 5, and 53 give level 6
  // although 53 / 10 is 5.
  const int level = possessionNum == DewletMaxNum ? static_cast<int>(State::REWARDMAX) : possessionNum / 10;
  // A larger species list than the decorations were drawn for stays at the last decoration.
  return std::clamp(level, 0, levels);
}

void HomeBackGroundManager::ShowCurrentStateObject(int nowstate) {
  // A level equal to the number of decorations is valid, because level n uses elements 0 to n - 1.
  if (nowstate < 0 || nowstate > static_cast<int>(rewards.size())) {
    engine::Debug::LogError("配列外参照です");
    return;
  }
  for (int i = 0; i < nowstate; ++i)
    if (engine::Image* image = rewards[static_cast<size_t>(i)].Get()) {
      ShowWhole(image);
      image->gameObject()->SetActive(true);
    }
}

void HomeBackGroundManager::CheckCollectionRate(int nowState, int possessionNum) {
  const int newState = LevelFor(possessionNum, static_cast<int>(rewards.size()));
  // A count below the stored level also goes on, but SetBackGround then stores the old level again
  // and unblocks, so no decoration is taken away.
  if (newState == nowState) return;
  SetBlocking(true);
  SetBackGround(nowState, newState);
}

void HomeBackGroundManager::SetBackGround(int nowState, int newState) {
  // Going from stored level 2 to level 4 saves 2 here, then 3 after the first reveal and 4 after
  // the second, where the chain stops.
  PrefsData::SaveIntData(PrefsDeffine::COLLECTION_RATE_STATE, nowState);
  if (nowState >= newState) {
    SetBlocking(false);
    return;
  }
  engine::Image* image = GetImage(nowState + 1);
  if (!image) {
    engine::Debug::LogError("表示オブジェクトを取得できませんでした");
    SetBlocking(false);  // a missing decoration must not leave the screen locked
    return;
  }
  // Both paths below lead to ShowAnimation, which takes its picture from here, so this is set
  // first.
  showDate_ = {image, nowState + 1, newState};
  RewardDialog* dialog = rewardDialog_.Get();
  if (!dialog) {
    // No dialog to announce it: draw the decoration in straight away.
    ShowAnimation();
    return;
  }
  dialog->SetDialog(nowState + 1);
  dialog->Show();
  engine::Ref<HomeBackGroundManager> self(this);
  dialog->SetCloseAction([self] {
    if (self) self->ShowAnimation();
  });
}

engine::Image* HomeBackGroundManager::GetImage(int updateState) {
  if (updateState < 1 || updateState > static_cast<int>(rewards.size())) {
    engine::Debug::LogError("配列外参照です");
    return nullptr;
  }
  return rewards[static_cast<size_t>(updateState - 1)].Get();
}

void HomeBackGroundManager::ShowAnimation() {
  engine::Image* image = showDate_.image.Get();
  if (!image) return;
  image->SetType(engine::Image::Type::Filled);  // the fill method of the scene data reveals it
  // The fill is emptied before the object is activated, otherwise the whole picture could flash up
  // before the reveal.
  image->SetFillAmount(0);
  image->gameObject()->SetActive(true);
  Vantic::Sound::SEPlayer::Play(SoundData::SE_ADDDECORATION);
  engine::Ref<HomeBackGroundManager> self(this);
  reveal_ = engine::DOFillAmount(image, 1, ShowAnimationTime)
                .SetEase(engine::Ease::InCirc)
                .SetUpdate(true)
                .SetTarget(this)
                .OnComplete([self] {
                  if (!self) return;
                  if (engine::Image* shown = self->showDate_.image.Get()) ShowWhole(shown);
                  self->InvokeRealtime(
                      [self] {
                        if (self) self->SetBackGround(self->showDate_.updateState, self->showDate_.newState);
                      },
                      NextShowWaitTime);
                });
}

void HomeBackGroundManager::ShowWhole(engine::Image* image) {
  // Drawn as a plain picture once whole: a filled image builds its fill shape anew every frame.
  image->SetFillAmount(1);
  image->SetType(engine::Image::Type::Simple);
}

void HomeBackGroundManager::SetBlocking(bool on) {
  if (blar) blar->SetRaycastTarget(on);
}

bool HomeBackGroundManager::IsBlocking() const { return blar && blar->raycastTarget(); }
