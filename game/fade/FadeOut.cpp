/*
 * Raises the shared fade value by frame time and writes each step to the material.
 */
#include "game/fade/FadeOut.h"

#include "engine/core/Time.h"

namespace Fade {

void FadeOut::OnStart(std::shared_ptr<FadeInfo> fadeInfo) {
  fadeInfo_ = std::move(fadeInfo);
  if (!fadeInfo_) return;
  fadeInfo_->nowSize = FadeDefine::IMAGE_MIN;  // an uncover always starts from a covered screen
  fadeInfo_->Write();
}

void FadeOut::OnUpdate() {
  if (!fadeInfo_) return;
  fadeInfo_->nowSize += FadeDefine::MotionRate(RATE) * engine::Time::deltaTime();
  // The last step may overshoot: 14.5 plus 1 is held at 15.
  if (fadeInfo_->nowSize > FadeDefine::IMAGE_MAX) fadeInfo_->nowSize = FadeDefine::IMAGE_MAX;
  fadeInfo_->Write();
}

bool FadeOut::IsEnd() const { return !fadeInfo_ || fadeInfo_->nowSize >= FadeDefine::IMAGE_MAX; }

void FadeOut::OnEnd() {
  if (!fadeInfo_) return;
  // FadeIn only rewrites the value it reached; here the maximum is set outright, so the screen
  // ends uncovered whatever nowSize held.
  fadeInfo_->nowSize = FadeDefine::IMAGE_MAX;
  fadeInfo_->Write();
}

}  // namespace Fade
