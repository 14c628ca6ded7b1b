#pragma once
// The event system's default pointer: the first touch, or the mouse, as engine::Input sampled
// them for this frame. A mouse that only hovers reports a move when it has moved.
#include "engine/ui/PointerSource.h"

namespace engine {

class InputPointerSource final : public IPointerSource {
 public:
  /// Installs engine::Input in the running app.
  InputPointerSource();
  void Poll(std::vector<PointerSample>& out) override;

 private:
  Vector2 lastMouse_{-1e9f, -1e9f};
};

}  // namespace engine
