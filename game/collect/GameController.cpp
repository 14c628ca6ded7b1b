/*
 * Runs the scene through three states whose delegates call back into this object. Update executes
 * the current one; the round's callbacks move it on, from start to play once set-up and any
 * tutorial are over, and then to the end state with the result. Playing again requests a new round
 * and reloads the scene.
 */
#include "game/collect/GameController.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "game/api/ApiAccess.h"
#include "game/collect/CollectContoller.h"
#include "game/collect/IResultScreen.h"
#include "game/data/SearchDeffine.h"
#include "game/data/PrefsData.h"
#include "game/nav/SceneController.h"
#include "game/menus/TutorialController.h"
#include "game/menus/TutorialDefine.h"
#include "vantic/net/AccessManager.h"
#include "vantic/sound/BGMPlayer.h"

GameController::GameController()
    : gameStart(std::make_shared<GameStates::GameStart>()),
      gamePlay(std::make_shared<GameStates::GamePlay>()),
      gameEnd(std::make_shared<GameStates::GameEnd>()) {}

void GameController::Start() {
  Vantic::Sound::BGMPlayer::StopCurrentBGM("");
  engine::Ref<GameController> self(this);
  // The delegates are bound before stateProcessor gets its first state, so that state has a body
  // when Update executes it.
  gameStart->execDelegate = [self] {
    if (self) self->GameStart();
  };
  gamePlay->execDelegate = [self] {
    if (self) self->GamePlay();
  };
  gameEnd->execDelegate = [self] {
    if (self) self->GameEnd();
  };
  stateProcessor.state = gameStart;
  if (collectObject) collectObject->SetActive(true);
  if (resultObject) resultObject->SetActive(false);
}

void GameController::Update() {
  if (stateProcessor.state && !Vantic::AccessManager::IsRequesting()) stateProcessor.Execute();
}

void GameController::GameStart() {
  // The start state stays current until OnStart moves on, so this is called repeatedly; while
  // IsAnimation is set, Initialize is not called again.
  if (!collectContoller || collectContoller->IsAnimation) return;
  engine::Ref<GameController> self(this);
  collectContoller->Initialize(
      [self] {
        if (self) self->OnStart();
      },
      [self] {
        if (self) self->OnEnd();
      });
}

void GameController::GamePlay() {
  if (collectContoller) collectContoller->UpdateCollect();
}

void GameController::OnStart() {
  if (PrefsData::LoadBoolUserData(TutorialDefine::ISINGAME)) {
    stateProcessor.state = gamePlay;
    return;
  }
  engine::Ref<GameController> self(this);
  // The state stays at start until the dialog reports back, so no play frame runs behind the
  // tutorial.
  StartCoroutine(TutorialController().TutorialDialogShow(TutorialDefine::ISINGAME, [self] {
    if (self) self->stateProcessor.state = self->gamePlay;
  }));
}

void GameController::OnEnd() {
  if (collectObject) collectObject->SetActive(false);
  if (resultObject) resultObject->SetActive(true);
  engine::Ref<GameController> self(this);
  // A Behaviour that is not an IResultScreen casts to null and is logged; the end state is entered
  // either way.
  if (auto* screen = dynamic_cast<IResultScreen*>(resultManager.Get()))
    screen->Initialize(
        [self] {
          if (self) self->ReloadScene();
        },
        collectContoller ? collectContoller->resultData() : nullptr);
  else
    engine::Debug::LogError("the scene has no Result screen; the round's result is not shown");
  stateProcessor.state = gameEnd;
}

void GameController::ReloadScene() {
  // The scene loads only in the request's callback, which captures nothing and so does not depend
  // on this object.
  ApiAccess::Collect(SearchDeffine::StageId, SearchDeffine::SpotId, [] {
    if (auto* scenes = SceneController::Instance())
      scenes->NextScene(SceneController::CORRECT_SCENE, engine::LoadSceneMode::Single, true);
  });
}
