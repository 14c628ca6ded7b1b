#pragma once
// A fade effect: decides which way the fade runs. The fade manager calls OnStart once, then each
// frame IsEnd and, until it is true, OnUpdate; OnEnd when it is over.
#include <memory>

#include "game/fade/FadeInfo.h"

namespace Fade {

class IFade {
 public:
  virtual ~IFade() = default;
  /// Takes the shared fade state and writes the effect's starting value.
  virtual void OnStart(std::shared_ptr<FadeInfo> fadeInfo) = 0;
  /// Advances by the frame's game time.
  virtual void OnUpdate() = 0;
  /// True once the effect reached its end value.
  virtual bool IsEnd() const = 0;
  /// Writes the end value.
  virtual void OnEnd() = 0;
};

}  // namespace Fade
