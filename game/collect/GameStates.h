#pragma once
// The round's three-state machine: start (set-up until the field has settled and, on a first
// round, the tutorial has closed), play, end (the Result screen).
#include <functional>
#include <memory>

namespace GameStates {

enum class InGameState { GAME_START = 0, GAME_PLAY = 1, GAME_END = 2, NONE = 3 };

/// A state: the body it runs on every frame it is current.
class GameState {
 public:
  /// A state's body: no arguments, no result.
  using executeState = std::function<void()>;

  virtual ~GameState() = default;
  /// The body run by Execute.
  executeState execDelegate;
  /// Runs the body if one is set.
  void Execute() {
    if (execDelegate) execDelegate();
  }
  virtual InGameState GetState() const { return InGameState::NONE; }
};

class GameStart final : public GameState {
 public:
  InGameState GetState() const override { return InGameState::GAME_START; }
};
class GamePlay final : public GameState {
 public:
  InGameState GetState() const override { return InGameState::GAME_PLAY; }
};
class GameEnd final : public GameState {
 public:
  InGameState GetState() const override { return InGameState::GAME_END; }
};

/// Holds the current state and runs it.
class StateProcessor {
 public:
  std::shared_ptr<GameState> state;
  /// Runs the current state's body (nothing without a state).
  void Execute() {
    if (state) state->Execute();
  }
  /// The current state's kind (NONE without one).
  InGameState Current() const { return state ? state->GetState() : InGameState::NONE; }
};

}  // namespace GameStates
