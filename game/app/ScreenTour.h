#pragma once
// The scripted walk through the game (`dewlets --headless --tour`): it presses, one after another,
// the buttons a player would press to make every move between the screens — the title's login,
// Home's dialogs, the footer, a real round on the server with its first-visit tutorial, the
// result's again and return. Each step waits until its screen has settled and its button can be
// pressed; a step whose button never appears fails the walk.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace Dewlets {

class ScreenTour final : public engine::EngineSystem {
 public:
  struct Step {
    std::string scene;
    std::string button;
  };
  /// Game seconds a step waits for its button once its screen is there (a round runs 30 s).
  static constexpr float STEP_TIMEOUT = 60.0f;

  /// The walk of the game's screens as they stand.
  static std::vector<Step> GameWalk();

  explicit ScreenTour(std::vector<Step> steps = GameWalk()) : steps_(std::move(steps)) {}
  /// True once every step was pressed, or the walk failed.
  bool done() const { return failed_ || next_ >= steps_.size(); }
  /// True when a step's button never appeared.
  bool failed() const { return failed_; }

  void OnEndFrame() override;

 private:
  std::vector<Step> steps_;
  size_t next_ = 0;
  double readySince_ = -1;  // when the step's screen had settled
  double waitingSince_ = -1;  // when the step's screen first showed
  bool failed_ = false;
};

}  // namespace Dewlets
