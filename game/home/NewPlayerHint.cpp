/*
 * Opens the picture book on a tap and bobs the arrow on unscaled time, so it keeps moving while
 * the game's time scale is zero.
 */
#include "game/home/NewPlayerHint.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/nav/SceneController.h"
#include "game/menus/BaseButtonDown.h"
#include "game/sound/SoundData.h"

namespace Home {

void NewPlayerHint::Start() {
  BaseButtonDown::OnClick(
      button.Get(),
      [] {
        if (auto* c = SceneController::Instance()) c->NextScene(SceneController::LIBERARY_SCENE);
      },
      SoundData::SE_BUTTON);
}

void NewPlayerHint::Update() {
  engine::RectTransform* a = arrow.Get();
  if (!a) return;
  // The resting place is read once, on the first update; each frame's offset starts from it, so
  // the arrow cannot drift.
  if (!homeTaken_) {
    arrowHome_ = a->localPosition();
    homeTaken_ = true;
  }
  time_ += engine::Time::unscaledDeltaTime();
  // The absolute sine keeps the arrow between 0 and 18 units below its rest, one bounce taking pi
  // / 3, about 1.05 seconds.
  a->SetLocalPosition(arrowHome_ + engine::Vector3{0, -std::fabs(std::sin(time_ * 3.0f)) * 18.0f, 0});
}

}  // namespace Home
