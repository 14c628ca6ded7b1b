#pragma once
// A scene's own fader: asked to fade the scene out before the history moves.
#include <functional>

namespace Vantic {

class IFade {
 public:
  virtual ~IFade() = default;
  /// True while the fader blocks input.
  virtual bool IsBlocking() const = 0;
  /// Fades the scene out, then calls cb.
  virtual void FadeOut(std::function<void()> cb) = 0;
  /// Fades the scene in, then calls cb.
  virtual void FadeIn(std::function<void()> cb) = 0;
};

}  // namespace Vantic
