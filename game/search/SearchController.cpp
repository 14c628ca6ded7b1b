/*
 * Runs the Search screen: the back button, the drifting icons, the cloud and the notice of a
 * complete collection. Start wires the button and launches the icon coroutines; FadeComplete
 * decides what the button will do by storing `action`. Icons circulate between CreateObject, which
 * takes them from objectPool, and DeleteObject, which their own Action calls to put them back.
 */
#include "game/search/SearchController.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/data/Cache.h"
#include "game/data/PrefsData.h"
#include "game/data/PrefsDeffine.h"
#include "game/data/SearchDeffine.h"
#include "game/nav/FadeController.h"
#include "game/fade/FadeManager.h"
#include "game/nav/SceneController.h"
#include "game/menus/BaseButtonDown.h"
#include "game/menus/TutorialController.h"
#include "game/menus/TutorialDefine.h"
#include "game/search/Cloud.h"
#include "game/search/CompleteDialog.h"
#include "game/search/SearchAnimation.h"
#include "game/sound/SoundData.h"
#include "vantic/dialog/DialogManager.h"
#include "vantic/sound/BGMPlayer.h"
#include "vantic/sound/SEPlayer.h"

bool SearchController::IsDewletWonderLand() { return SearchDeffine::StageId == SearchDeffine::dewletWonderLand; }

// Counts species and not animals: an entry with a count of 0 is skipped, and one with 7 adds one.
// Without user data the result is 0.
int SearchController::OwnedSpecies() {
  auto user = Cache::UserData();
  if (!user) return 0;
  int n = 0;
  for (const auto& [id, chara] : user->userCharas())
    if (chara.chara_count > 0) ++n;
  return n;
}

int SearchController::MasterSpecies() {
  auto master = Cache::MasterData();
  return master ? static_cast<int>(master->masterCharas().size()) : 0;
}

void SearchController::Start() {
  Vantic::Sound::BGMPlayer::Play(SoundData::BGM_SEARCH);
  if (!PrefsData::LoadBoolUserData(TutorialDefine::ISSEARCH))
    StartCoroutine(TutorialController().TutorialDialogShow(TutorialDefine::ISSEARCH, {}));
  engine::GameObject* pool = engine::GameObject::Create("Pool", transform());
  poolRoot = pool->transform();

  // The test for more than 0 matters when master data is absent: 0 >= 0 would otherwise pass for a
  // full collection.
  const bool everySpecies = MasterSpecies() > 0 && OwnedSpecies() >= MasterSpecies();
  // The stored flag alone is not enough: if the master list grows, the collection counts as
  // incomplete again until the new species are owned.
  SearchDeffine::IsCompleate = PrefsData::LoadBoolUserData(PrefsDeffine::IS_CHARA_COMPLETE) && everySpecies;

  engine::Ref<SearchController> self(this);
  BaseButtonDown::OnClick(
      backButton.Get(),
      [self] {
        if (!self) return;
        SceneController::SetPrevSceneName(engine::SceneManager::GetActiveScene().name());
        // `action` is read at the click and not when the button is wired, so a later FadeComplete
        // takes effect. Without a FadeController it runs directly, with no fade.
        if (FadeController* fade = FadeController::Instance())
          self->StartCoroutine(fade->FadeActionRoutine(self->action));
        else if (self->action)
          self->action();
      },
      SoundData::SE_BUTTON);
  StartCoroutine(PlayIconAnimation());
  StartCoroutine(BackGroundAnimation());

  // The first time the last species is caught at the final spot, the player comes back to the
  // notice that the collection is complete (closing it stores "usComplete").
  const bool fromFinalRound = SceneController::PrevSceneName() == SceneController::CORRECT_SCENE &&
                              SearchDeffine::StageId == SearchDeffine::dewletWonderLand &&
                              SearchDeffine::SpotId == SearchDeffine::kingSpotId;
  if (fromFinalRound && everySpecies && !SearchDeffine::IsCompleate) StartCoroutine(CompleteAfterFade());
}

// Waits one frame before it looks at the fade, so that a fade begun just after Start is noticed
// too; the notice then opens on a visible screen.
engine::Routine SearchController::CompleteAfterFade() {
  co_await engine::NextFrame();
  co_await engine::WaitWhile(Fade::FadeManager::IsFading);
  CompleteDialog();
}

// Changes nothing on the screen yet: it only stores the step back from the spot view to the stage,
// which the back button runs later.
void SearchController::FadeComplete(engine::GameObject* obj) {
  ViewSpotObject = obj;
  engine::Ref<SearchController> self(this);
  engine::Ref<engine::GameObject> view(obj);
  action = [self, view] {
    if (!self) return;
    if (self->stageObject) self->stageObject->SetActive(true);
    if (view) view->SetActive(false);
    if (self->backButton) self->backButton->gameObject()->SetActive(false);
  };
}

void SearchController::CloudAnimation() {
  // With 4 species the cloud pulses; from 5 on it is sent away after five seconds. cloudGoing_
  // lets that happen once, however often this is called.
  if (OwnedSpecies() < 5) {
    if (cloud) cloud->ScaleUpAnimation();
    return;
  }
  if (cloudGoing_) return;
  cloudGoing_ = true;
  if (cloudBackGround) cloudBackGround->SetActive(true);
  engine::Ref<SearchController> self(this);
  engine::Tween::DelayedCall(5.0f, [self] {
    if (self) self->DeleteCloud();
  }, true).SetTarget(this);
}

void SearchController::DeleteCloud() {
  if (cloud) cloud->DeleteCloudAnimation();
  if (cloudBackGround) cloudBackGround->SetActive(false);
}

void SearchController::CompleteDialog() {
  // The leading :: is needed because inside this class the plain name means the method.
  if (auto* dialog = Vantic::Dialog::DialogManager::GetInstance().GetDialog<::CompleteDialog>()) {
    dialog->Show();
    Vantic::Sound::SEPlayer::Play(SoundData::SE_COMPLETE);
  }
}

// Shows one icon at a random spawn point. Destroyed entries are first dropped from the end of the
// pool; then the last one is reused, or a new icon is made if none is left. Action is set only on
// creation and stays with the icon through later uses.
void SearchController::CreateObject() {
  if (sponers.empty() || !baseTemplate) return;
  engine::Transform* spawn = sponers[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(sponers.size())))].Get();
  if (!spawn) return;
  while (!objectPool.empty() && !objectPool.back()) objectPool.pop_back();
  if (objectPool.empty()) {
    engine::GameObject* icon = baseTemplate->Instantiate(spawn);
    ++created_;
    engine::Ref<SearchController> self(this);
    engine::Ref<engine::GameObject> ref(icon);
    if (auto* anim = icon->GetComponent<SearchAnimation>())
      anim->Action = [self, ref] {
        if (self && ref) self->DeleteObject(ref.Get());
      };
    return;
  }
  engine::GameObject* icon = objectPool.back().Get();
  objectPool.pop_back();
  // Parent and position come before SetActive, because enabling starts the rise from the current
  // height.
  icon->transform()->SetParent(spawn, false);
  icon->transform()->SetLocalPosition({0, 0, 0});
  icon->SetActive(true);
}

// Switching the icon off also kills its tweens through OnDisable, so a parked icon costs no
// animation.
void SearchController::DeleteObject(engine::GameObject* obj) {
  if (!obj) return;
  objectPool.emplace_back(obj);
  obj->transform()->SetParent(poolRoot.Get(), false);
  obj->SetActive(false);
}

engine::Routine SearchController::BackGroundAnimation() {
  for (;;) {
    CreateObject();
    co_await engine::WaitForSeconds(0.5f);
  }
}

engine::Routine SearchController::PlayIconAnimation() {
  // The pauses set the icons out of step: the first starts at 0 s, the second at 1 s, the third at
  // 2 s. A missing icon still takes up its second.
  for (size_t i = 0; i < animationObject.size(); ++i) {
    if (engine::GameObject* icon = animationObject[i].Get())
      engine::DOScale(icon->transform(), engine::Vector3{0.3f, 0.3f, 0.3f}, 1.5f)
          .SetEase(ease)
          .SetLoops(-1, engine::LoopType::Yoyo);
    co_await engine::WaitForSeconds(1.0f);
  }
}
