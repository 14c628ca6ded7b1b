#pragma once
// The scene's state machine: the round's set-up (start), the round (play) and the Result screen
// (end). It advances once per frame, and stands still while a server call is in flight.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/collect/GameStates.h"

namespace engine {
class GameObject;
}
class CollectContoller;
class IResultScreen;

class GameController : public engine::Behaviour {
 public:
  GameController();

  /// Scene start: music faded out, states bound, the round's view on and the result view off.
  void Start() override;
  /// Runs the current state unless a server call is in flight.
  void Update() override;

  /// The start state's body: sets the round up once.
  void GameStart();
  /// The play state's body: one frame of play.
  void GamePlay();
  /// The end state's body (the Result screen runs itself).
  void GameEnd() {}
  /// Play again: opens a round at the same spot and loads the scene afresh.
  void ReloadScene();

  /// The field has settled: on a first round the tutorial first, then play.
  void OnStart();
  /// The catch is reported: the Result screen takes over.
  void OnEnd();

  GameStates::InGameState currentState() const { return stateProcessor.Current(); }

  // Scene data.
  engine::Ref<CollectContoller> collectContoller;
  engine::Ref<engine::Behaviour> resultManager;  // an IResultScreen
  engine::Ref<engine::GameObject> collectObject;
  engine::Ref<engine::GameObject> resultObject;

  GameStates::StateProcessor stateProcessor;
  std::shared_ptr<GameStates::GameState> gameStart;
  std::shared_ptr<GameStates::GameState> gamePlay;
  std::shared_ptr<GameStates::GameState> gameEnd;
};
