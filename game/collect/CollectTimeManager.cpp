/*
 * Adds game time to a count while play runs, refreshes label and dial from it, and fires the end
 * handler when the count passes the limit. Initialize comes first, as it supplies that handler.
 */
#include "game/collect/CollectTimeManager.h"

#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

std::string CollectTimeManager::Label(float elapsed) {
  const long left = std::lround(TimeLimit - elapsed);
  // Rounding to nearest shows 30 at 0.4 seconds, 29 at 0.6, and 0 once less than half a second is
  // left.
  return std::to_string(left < 0 ? 0 : left);
}

void CollectTimeManager::Initialize(std::function<void()> endAction) {
  endProcess_ = std::move(endAction);
  timeCount_ = 0;
  isEnd_ = false;
  isPlay = false;
  if (timeText) timeText->SetText(Label(0));
  if (timerImage) timerImage->SetFillAmount(1);
}

void CollectTimeManager::Update() {
  if (isPlay && !isEnd_) {
    timeCount_ += engine::Time::deltaTime();
    if (timeText) {
      std::string label = Label(timeCount_);
      if (label != timeText->text()) timeText->SetText(std::move(label));
    }
    if (timerImage) timerImage->SetFillAmount(1 - timeCount_ / TimeLimit);
  }
  if (timeCount_ > TimeLimit && !isEnd_) {
    if (timeText) timeText->SetText("0");
    isEnd_ = true;  // first, so an end handler that looks at the clock sees it over
    if (endProcess_) endProcess_();
  }
}
