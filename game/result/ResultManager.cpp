/*
 * Runs the Result screen: it places figures for the caught Dewlets, announces newly opened
 * descriptions and offers an advert that brings back the escaped ones. Initialize reads the record
 * and the cached user data, then wires the buttons and dialogs. A finished advert comes back
 * through the advert dialog to GetDewletAPI, which asks the server and, on its answer, updates the
 * dialog, the remaining count and the figures. The routines that open dialogs wait for the screen
 * fade first, and blar takes the taps until the description list is closed.
 */
#include "game/result/ResultManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/api/ApiAccess.h"
#include "game/collect/CatchMarks.h"
#include "game/collect/ResultData.h"
#include "game/data/Cache.h"
#include "game/data/SearchDeffine.h"
#include "game/fade/FadeManager.h"
#include "game/nav/SceneController.h"
#include "game/menus/BaseButtonDown.h"
#include "game/result/ResultAdvertiseDialog.h"
#include "game/result/ResultCompleteDialog.h"
#include "game/result/ResultDefine.h"
#include "game/result/ResultDewlet.h"
#include "game/result/ResultFeatureDialog.h"
#include "game/sound/SoundData.h"
#include "vantic/dialog/DialogManager.h"
#include "vantic/sound/BGMPlayer.h"

namespace {

Vantic::Dialog::DialogManager& Dialogs() { return Vantic::Dialog::DialogManager::GetInstance(); }

}  // namespace

// Returns null when there is no picture for the number; the callers then hide the count's object.
engine::SpritePtr ResultManager::GetAdvertiseCountSprites(int num) {
  const std::string path = "Results/Counts/result_Advertisement_count_" + std::to_string(num);
  if (!engine::Resources::FindFile(typeid(engine::Sprite), path)) return nullptr;
  return engine::Resources::Load<engine::Sprite>(path);
}

void ResultManager::Initialize(std::function<void()> again, std::shared_ptr<ResultData> data) {
  Vantic::Sound::BGMPlayer::Play(SoundData::BGM_RESULT);
  if (blar) blar->SetRaycastTarget(false);
  data_ = data ? std::move(data) : std::make_shared<ResultData>(nullptr, nullptr);
  auto user = Cache::UserData();
  // No user data counts as no recoveries used. With a limit of 3, 1 used leaves 2 and 5 used
  // leaves 0.
  const int used = user && user->userAd() ? user->userAd()->ad_count : 0;
  // A server that counts more recoveries than the limit leaves none, never a negative number.
  advertiseCount = std::clamp(ADVERTISE_COUNT_MAX - used, 0, ADVERTISE_COUNT_MAX);
  // Places are released only here, so figures recovered later take the ones still free.
  for (CreateSpot& spot : createPositions) spot.isUse = false;

  engine::Ref<ResultManager> self(this);
  auto* advertDialog = Dialogs().GetDialog<ResultAdvertiseDialog>();
  if (advertDialog) {
    advertDialog->Initialize(*data_);
    advertDialog->SetEndAdvertiseAction([self] {
      if (self) self->GetDewletAPI();
    });
  }
  if (auto* feature = Dialogs().GetDialog<ResultFeatureDialog>())
    feature->SetHideAction([self] {
      if (self && self->blar) self->blar->SetRaycastTarget(false);
    });

  engine::Ref<ResultAdvertiseDialog> advertRef(advertDialog);
  BaseButtonDown::OnClick(
      advertiseButton.Get(),
      [advertRef] {
        if (advertRef) advertRef->Show();
      },
      SoundData::SE_BUTTON);
  BaseButtonDown::OnClick(againButton.Get(), std::move(again), SoundData::SE_BUTTON);
  BaseButtonDown::OnClick(
      returnButton.Get(),
      [] {
        if (auto* scenes = SceneController::Instance())
          scenes->NextScene(SceneController::SEARCH_SCENE, engine::LoadSceneMode::Single, false);
      },
      SoundData::SE_BUTTON);

  if (advertiseButton) {
    // The button is hidden when nothing escaped, but shown disabled when no recoveries are left.
    advertiseButton->gameObject()->SetActive(!data_->IsFoundDropDewlets().empty());
    advertiseButton->SetInteractable(advertiseCount > 0);
  }
  // This has to follow the general button setup, since it overrides it: no advert here, and after
  // a catch the completion dialog and no replay.
  if (SearchDeffine::StageId == DEWLET_WONDERLAND && SearchDeffine::SpotId == CASTLE) {
    if (advertiseButton) advertiseButton->gameObject()->SetActive(false);
    if (!data_->ObtainDewlets().empty()) {
      StartCoroutine(CompleteRoutine());
      if (againButton) againButton->gameObject()->SetActive(false);
    }
  }
  if (advertiseCountSprite) {
    engine::SpritePtr count = GetAdvertiseCountSprites(advertiseCount);
    advertiseCountSprite->SetSprite(count);
    advertiseCountSprite->gameObject()->SetActive(count != nullptr);
  }
  if (confetti) confetti->SetActive(!data_->ObtainDewlets().empty());
  CreateDewlet(data_->ObtainDewlets(), data_->OpenFeatureDewlets());
  CheckAddFeature(data_->OpenFeatureDewlets());
}

void ResultManager::Update() {
  // Checked on each update, so the button does not stay enabled once the recovery is used or none
  // are left.
  if (advertiseButton && (advertUsed_ || advertiseCount <= 0) && advertiseButton->interactable())
    advertiseButton->SetInteractable(false);
}

engine::Routine ResultManager::CompleteRoutine() {
  co_await engine::WaitWhile(Fade::FadeManager::IsFading);
  if (auto* dialog = Dialogs().GetDialog<ResultCompleteDialog>()) dialog->Show();
}

void ResultManager::CreateDewlet(const std::vector<int>& dewletIds, const std::vector<int>& addFeatureDewlets) {
  // The whole batch is counted first, because each figure's first-catch badge compares its
  // species' total in the batch with the number owned.
  std::map<int, int> counts;
  for (int id : dewletIds) ++counts[id];
  for (int id : dewletIds) {
    // A random angle puts the figure on an ellipse around its place: 0 degrees gives (circleWidth,
    // 0), 90 gives (0, circleVertical).
    const double a = engine::Random::Range(0, 360) * 3.14159265358979 / 180.0;
    const engine::Vector3 offset{static_cast<float>(std::cos(a) * circleWidth),
                                 static_cast<float>(std::sin(a) * circleVertical), 0};
    auto place = std::find_if(createPositions.begin(), createPositions.end(),
                              [](const CreateSpot& s) { return !s.isUse && s.transform; });
    if (place == createPositions.end() || !dewletTemplate) return;  // no place left: the rest get no figure
    place->isUse = true;
    engine::GameObject* figure = dewletTemplate->Instantiate(parentObject ? parentObject.Get() : transform());
    figure->transform()->SetLocalPosition(place->transform->localPosition() + offset);
    auto* d = figure->GetComponent<ResultDewlet>();
    if (!d) continue;
    d->Initialize(id, counts, addFeatureDewlets);
    resultDewlets.emplace_back(d);
  }
}

void ResultManager::CheckAddFeature(const std::vector<int>& list) {
  // A list that holds the king opens no description list at all, not even for other species in it.
  if (list.empty() || std::find(list.begin(), list.end(), ResultDefine::KING_DEWLET) != list.end()) return;
  // Taps are blocked from now on, during the routine's waits too; the hide action set in
  // Initialize lifts the block.
  if (blar) blar->SetRaycastTarget(true);
  std::vector<int> distinct;
  // Repeats are dropped and the order of first appearance is kept: {4, 7, 4} becomes {4, 7}.
  for (int id : list)
    if (std::find(distinct.begin(), distinct.end(), id) == distinct.end()) distinct.push_back(id);
  StartCoroutine(FeatureRoutine(std::move(distinct)));
}

// The ids are taken by value because the routine outlives the call that started it. After a
// recovery the advert dialog is showing, so the list waits until that dialog is closed.
engine::Routine ResultManager::FeatureRoutine(std::vector<int> ids) {
  co_await engine::WaitWhile(Fade::FadeManager::IsFading);
  co_await engine::NextFrame();
  auto advertShowing = [] {
    auto* advert = Vantic::Dialog::DialogManager::GetInstance().GetDialog<ResultAdvertiseDialog>();
    return advert && advert->IsShow();
  };
  co_await engine::WaitWhile(advertShowing);
  if (auto* feature = Dialogs().GetDialog<ResultFeatureDialog>()) {
    feature->Initialized(ids);
    feature->Show();
  }
}

void ResultManager::GetDewletAPI() {
  engine::Ref<ResultManager> self(this);
  advertUsed_ = true;  // one recovery per screen, also while the server answers
  if (advertiseButton) advertiseButton->SetInteractable(false);
  ApiAccess::AdResult(data_->IsFoundDropDewlets(), SearchDeffine::SpotId, [self] {
    if (!self) return;
    const std::vector<int>& recovered = self->data_->IsFoundDropDewlets();
    std::vector<int> addFeature;
    auto user = Cache::UserData();
    auto master = Cache::MasterData();
    if (user && master)
      for (int id : CatchMarks::Mark(recovered, *user, *master))
        if (std::find(addFeature.begin(), addFeature.end(), id) == addFeature.end()) addFeature.push_back(id);
    // PlayAdvertise stopped the music, and a successful advert does not restart it before this
    // point.
    Vantic::Sound::BGMPlayer::Play(SoundData::BGM_RESULT);
    if (auto* advert = Dialogs().GetDialog<ResultAdvertiseDialog>()) {
      advert->SetAdvertiseEndDialog(addFeature);
      advert->Show();
    }
    if (!addFeature.empty()) {
      if (self->blar) self->blar->SetRaycastTarget(true);
      // Started after the advert dialog is shown, so that the routine finds it open and waits for
      // it.
      self->StartCoroutine(self->FeatureRoutine(addFeature));
    }
    self->advertiseCount = std::max(0, self->advertiseCount - 1);
    if (self->advertiseCountSprite) {
      engine::SpritePtr count = GetAdvertiseCountSprites(self->advertiseCount);
      self->advertiseCountSprite->SetSprite(count);
      self->advertiseCountSprite->gameObject()->SetActive(count != nullptr);
    }
    // Only the recovered Dewlets are counted as this batch: 1 caught earlier in the round and 1
    // recovered make 2 owned against a batch of 1, so the new figure gets no first-catch badge.
    self->CreateDewlet(recovered, addFeature);
  });
}
