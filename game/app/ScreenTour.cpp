/*
 * Works through a list of scene and button pairs, at most one press per frame. Two clocks in game
 * time drive each step, with -1 meaning not started: waitingSince_ limits the whole wait, while
 * readySince_ restarts whenever the screen is unsettled and delays the tap.
 */
#include "game/app/ScreenTour.h"

#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/app/ButtonPress.h"

namespace Dewlets {

namespace {
constexpr double kSettleSeconds = 0.6;  // a scripted tap waits this long after the screen settled
}

std::vector<ScreenTour::Step> ScreenTour::GameWalk() {
  return {
      {"Title", "TapArea"},        {"Title", "HeadsUpOkButton"}, {"Home", "NextButton"},
      {"Home", "NextButton"},      {"Home", "NextButton"},      {"Home", "MenuButton"},
      {"Home", "MenuCloseButton"}, {"Home", "SearchButton"},    {"Search", "NextButton"},
      {"Search", "NextButton"},    {"Search", "NextButton"},    {"Search", "LibraryButton"},
      {"Library", "HomeButton"},   {"Home", "LibraryButton"},  {"Library", "SearchButton"},
      {"Search", "StageButton1"},  {"Search", "SpotButton2"},  {"Collect", "NextButton"},
      {"Collect", "NextButton"},
      {"Collect", "NextButton"},   {"Collect", "NextButton"},  {"Collect", "AgainButton"},
      {"Collect", "ReturnButton"}, {"Search", "HomeButton"},   {"Home", "HomeButton"},
  };
}

void ScreenTour::OnEndFrame() {
  if (done()) return;
  const double now = engine::Time::timeAsDouble();
  const Step& step = steps_[next_];
  if (engine::SceneManager::GetActiveScene().name() != step.scene) {
    // The timeout is not checked on this path, so a scene that never opens ends the walk only
    // through the run's own time limit.
    readySince_ = -1;
    return;
  }
  if (waitingSince_ < 0) waitingSince_ = now;
  if (!ScreensSettled()) {
    readySince_ = -1;
  } else {
    if (readySince_ < 0) readySince_ = now;
    // A screen settled at 10.0 s is tried from 10.6 s on, again every frame until the press
    // succeeds.
    if (now - readySince_ >= kSettleSeconds && PressButton(step.button)) {
      engine::Debug::LogFormat("tour: {} pressed on {}", step.button, step.scene);
      ++next_;
      // Both clocks restart, so the next step gets its own delay and full timeout even on the same
      // scene.
      readySince_ = waitingSince_ = -1;
      return;
    }
  }
  if (now - waitingSince_ > STEP_TIMEOUT) {
    engine::Debug::LogErrorFormat(
        "tour: no button {} could be pressed on {} within {:.0f} s (step {} of {}); the walk stops here — the "
        "screen no longer offers that button, or a dialog covers it",
        step.button, step.scene, STEP_TIMEOUT, next_ + 1, steps_.size());
    failed_ = true;
  }
}

}  // namespace Dewlets
