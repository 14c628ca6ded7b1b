#pragma once
// The covering fade: "_FadeSize" from 15 (screen visible) down to 0 (screen covered) at 30 units
// per second.
#include "game/fade/IFade.h"

namespace Fade {

class FadeIn final : public IFade {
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
