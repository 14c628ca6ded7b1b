#pragma once
// The event system's default pointer: the first touch, or the mouse, as engine::Input sampled
// them for this frame. A mouse that only hovers reports a move when it has moved; the mouse wheel
// (which engine::Input does not keep) is read from the platform's events.
#include "engine/ui/PointerSource.h"

namespace engine {

class InputPointerSource final : public IPointerSource {
 public:
  /// Installs engine::Input in the running app.
  InputPointerSource();
  ~InputPointerSource() override;
  InputPointerSource(const InputPointerSource&) = delete;
  InputPointerSource& operator=(const InputPointerSource&) = delete;
  void Poll(std::vector<PointerSample>& out) override;

 private:
  Vector2 lastMouse_{-1e9f, -1e9f};
  Vector2 wheel_;
  int listener_ = 0;
};

}  // namespace engine
