/*
 * Lowers the shared fade value by frame time and writes each step to the material.
 */
#include "game/fade/FadeIn.h"

#include "engine/core/Time.h"

namespace Fade {

void FadeIn::OnStart(std::shared_ptr<FadeInfo> fadeInfo) {
  fadeInfo_ = std::move(fadeInfo);
  if (!fadeInfo_) return;
  fadeInfo_->nowSize = FadeDefine::IMAGE_MAX;  // a cover always starts from a visible screen
  fadeInfo_->Write();
}

void FadeIn::OnUpdate() {
  if (!fadeInfo_) return;
  fadeInfo_->nowSize -= FadeDefine::MotionRate(RATE) * engine::Time::deltaTime();
  // A long frame could overshoot: at plain speed 0.1 s takes 2 to -1, which is held at 0.
  if (fadeInfo_->nowSize < FadeDefine::IMAGE_MIN) fadeInfo_->nowSize = FadeDefine::IMAGE_MIN;
  fadeInfo_->Write();
}

// Missing state counts as ended, otherwise the manager's loop would never finish.
bool FadeIn::IsEnd() const { return !fadeInfo_ || fadeInfo_->nowSize <= FadeDefine::IMAGE_MIN; }

void FadeIn::OnEnd() {
  if (fadeInfo_) fadeInfo_->Write();
}

}  // namespace Fade
