/*
 * Runs one effect at a time as a coroutine that shares a fresh FadeInfo with it; the active flag
 * that IsFading reports follows that coroutine.
 */
#include "game/fade/FadeManager.h"

#include "engine/core/Debug.h"
#include "engine/ui/Image.h"

namespace Fade {

void FadeManager::OnStart(std::shared_ptr<IFade> fade) {
  if (!fade) return;
  // Two effects driving one property would run it at double speed in opposite directions.
  if (driving_.IsRunning()) StopCoroutine(driving_);
  // A stopped routine never reaches the line that clears this flag.
  isActive_ = false;
  material_ = fadeImg ? fadeImg->material() : nullptr;
  if (!material_) engine::Debug::LogWarning("the fade image has no material; the fade runs without a picture");
  iFade_ = std::move(fade);
  fadeInfo_ = std::make_shared<FadeInfo>();
  fadeInfo_->material = material_;
  fadeInfo_->time = FadeDefine::TIME;
  fadeInfo_->nowSize = FadeDefine::IMAGE_MAX;
  fadeInfo_->fadeSizeId = engine::Material::PropertyToID(FadeDefine::SIZE);
  // The effect must hold its state before the loop first asks IsEnd, since FadeIn and FadeOut
  // report an end without one.
  iFade_->OnStart(fadeInfo_);
  driving_ = StartCoroutine(OnUpdate());
}

engine::Routine FadeManager::OnUpdate() {
  isActive_ = true;
  for (;;) {
    if (iFade_->IsEnd()) {
      isActive_ = false;
      iFade_->OnEnd();
      co_return;
    }
    iFade_->OnUpdate();
    co_await engine::NextFrame();
  }
}

}  // namespace Fade
