#pragma once
// The uncovering fade: "_FadeSize" from 0 (screen covered) up to 15 (screen visible) at 30 units
// per second.
#include "game/fade/IFade.h"

namespace Fade {

class FadeOut final : public IFade {
 public:
  /// Units of "_FadeSize" per second (15 units in 0.5 s).
  static constexpr float RATE = 30.0f;

  void OnStart(std::shared_ptr<FadeInfo> fadeInfo) override;
  void OnUpdate() override;
  bool IsEnd() const override;
  void OnEnd() override;

 private:
  std::shared_ptr<FadeInfo> fadeInfo_;
};

}  // namespace Fade
