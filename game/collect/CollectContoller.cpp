/*
 * Runs a collecting round from setup to the reported catch. Initialize wires the managers to
 * EndProcess and starts GameReady, which polls until the field has settled. UpdateCollect then
 * feeds the tilt to sand and Dewlets while IsUpdate is set and neither IsPause nor IsAnimation is.
 * EndProcess starts EndRoutine, which stops play and builds the record; the next EndAnimation
 * sends it, and ReportHandler marks the catch before running the end action.
 */
#include "game/collect/CollectContoller.h"

#include "engine/core/GameObject.h"

#include <vector>

#include "engine/core/Debug.h"
#include "game/api/ApiAccess.h"
#include "game/collect/CatchMarks.h"
#include "game/collect/CollectBackground.h"
#include "game/collect/CollectDewletManager.h"
#include "game/collect/CollectSpriteScaler.h"
#include "game/collect/CollectUiManager.h"
#include "game/collect/DewletUiManager.h"
#include "game/collect/GyroSystem.h"
#include "game/collect/ResultData.h"
#include "game/data/SearchDeffine.h"
#include "game/collect/SandManager.h"
#include "game/collect/ShakeAlert.h"
#include "game/data/Cache.h"
#include "game/nav/SceneController.h"
#include "vantic/sound/SEPlayer.h"

void CollectContoller::Initialize(std::function<void()> startAction, std::function<void()> endAction) {
  startAction_ = std::move(startAction);
  endAction_ = std::move(endAction);
  IsAnimation = true;
  gyroSystem = std::make_shared<GyroSystem>();
  if (collectUiManager) collectUiManager->Initialize();
  engine::Ref<CollectContoller> self(this);
  // Both managers share this callable. It goes through a Ref that is tested first, so a late call
  // after this object is gone does nothing.
  auto end = [self] {
    if (self) self->EndProcess();
  };
  if (dewletManager) {
    std::vector<std::function<void()>> found, dropped;
    if (collectUiManager && collectUiManager->dewletUiManager) {
      found = collectUiManager->dewletUiManager->foundDewlets();
      dropped = collectUiManager->dewletUiManager->dropDewlets();
    }
    dewletManager->Initialize(end, found, dropped);
  }
  if (sandManager) sandManager->Init(end);
  if (background) background->Initialize();
  IsUpdate = true;
  IsPause = false;
  StartCoroutine(GameReady());
}

engine::Routine CollectContoller::GameReady() {
  for (;;) {
    co_await engine::WaitForSeconds(ReadyCheckSecond);
    // A failed check may have just moved pieces back inside, so the field is tested again after
    // another wait.
    if (!GameStartCheck()) continue;
    if (spriteScaler) spriteScaler->Initialize();
    if (startAction_) startAction_();
    if (auto* scenes = SceneController::Instance()) scenes->FadeOut();
    co_return;
  }
}

bool CollectContoller::GameStartCheck() {
  const bool dewlets = !dewletManager || dewletManager->DewletPositionCheck();
  return dewlets && (!sandManager || sandManager->SandPositionCheck());
}

void CollectContoller::UpdateCollect() {
  if (IsPause || !IsUpdate || IsAnimation) return;
  // The first tick falls on the fourth live frame, after timeCount has gone 0, 1, 2, 3. Resetting
  // it to 1 instead of 0 spaces the later ticks three frames apart.
  if (timeCount < GyroFrequency) {
    ++timeCount;
    return;
  }
  const engine::Vector3 a = gyroSystem ? gyroSystem->CalcAcceleration() : engine::Vector3{};
  const engine::Vector2 move{a.x, a.y};
  if (ShakeAlert* alert = collectUiManager ? collectUiManager->shakeAlert.Get() : nullptr) {
    if (GyroSystem::IsOverShake(move))
      alert->OnAlerting();
    else
      alert->AlertEnd();
  }
  if (sandManager) sandManager->UpdateSands(move);
  if (dewletManager) dewletManager->GyroMove(move);
  timeCount = 1;
  ++tickCount_;
}

void CollectContoller::EndProcess() {
  // Several sources can ask for the end, some repeatedly; only the first request starts the
  // routine.
  if (isEndStart_) return;
  isEndStart_ = true;
  if (collectUiManager) collectUiManager->EndUiInteractable();
  StartCoroutine(EndRoutine());
}

engine::Routine CollectContoller::EndRoutine() {
  co_await engine::WaitForSeconds(EndGraceSecond);
  IsUpdate = false;
  Vantic::Sound::SEPlayer::Play("se_gamefinish");
  if (collectUiManager) collectUiManager->EndProcess();
  IsAnimation = true;
  // Read after the grace period, so a find or fall during it still counts. The manager keeps the
  // lists it first builds, and reading them sooner would freeze them.
  if (dewletManager)
    resultData_ = std::make_shared<ResultData>(dewletManager->ObtainDewlet(), dewletManager->IsFoundDropDewlets());
  else
    resultData_ = std::make_shared<ResultData>(nullptr, nullptr);
}

void CollectContoller::EndAnimation() {
  IsAnimation = false;
  // IsUpdate is still true when the opening logo finishes, so that call only releases the ticks.
  if (IsUpdate || !resultData_ || reported_) return;
  reported_ = true;
  engine::Ref<CollectContoller> self(this);
  ApiAccess::GetChara(resultData_->ObtainDewlets(), SearchDeffine::SpotId, [self] {
    if (self) self->ReportHandler();
  });
}

void CollectContoller::ReportHandler() {
  auto user = Cache::UserData();
  auto master = Cache::MasterData();
  if (user && master && resultData_)
    CatchMarks::Apply(*resultData_, *user, *master);
  else
    engine::Debug::LogError("the catch was reported but no records are cached; nothing is marked");
  if (endAction_) {
    // The local copy keeps the callable alive while it runs, even if it tears this object down.
    auto end = endAction_;
    end();
  }
}
