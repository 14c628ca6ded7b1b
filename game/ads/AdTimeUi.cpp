#include "game/ads/AdTimeUi.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdPeriod.h"
#include "game/data/Cache.h"
#include "vantic/core/DotNetFormat.h"

std::string AdTimeUi::LabelText(double secondsLeft) {
  const long long whole = secondsLeft <= 0 ? 0 : static_cast<long long>(std::floor(secondsLeft));
  return Vantic::DotNetFormat::Format(FORMAT, (whole / 60) % 60, whole % 60);
}

void AdTimeUi::Initialize() {
  if (button) {
    button->SetInteractable(false);
    if (engine::Image* image = button->image()) image->SetColor(color);
  }
  ShowLabel(true);
  shownSecond_ = -1;
  const double now = engine::Time::realtimeAsDouble();
  auto user = Cache::UserData();
  std::optional<double> left = user ? AdPeriod::SecondsLeft(*user, now) : std::nullopt;
  running_ = true;  // an unreadable end counts as passed: the next frame gives the button back
  if (!left) {
    engine::Debug::LogError("時間が取得できていません");
    endsAt_ = -1e300;
    return;
  }
  endsAt_ = now + *left;
  if (text) text->SetText("00:00");
}

void AdTimeUi::Update() {
  if (running_) Refresh();
}

void AdTimeUi::Refresh() {
  const double left = endsAt_ - engine::Time::realtimeAsDouble();
  if (left < 0) {
    running_ = false;
    ShowLabel(false);
    if (button) {
      button->SetInteractable(true);
      if (engine::Image* image = button->image()) image->SetColor(engine::Color::white());
    }
    return;
  }
  // The button's own click lock gives it back after a second; the period keeps it off.
  if (button && button->interactable()) button->SetInteractable(false);
  // Formatting allocates: the label is written again only when its whole second changes.
  const long long second = static_cast<long long>(std::floor(left));
  if (text && second != shownSecond_) {
    shownSecond_ = second;
    text->SetText(LabelText(left));
  }
}

void AdTimeUi::ShowLabel(bool show) {
  if (labelObject) labelObject->SetActive(show);
  else if (text) text->gameObject()->SetActive(show);
}
