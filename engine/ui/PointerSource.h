#pragma once
// Where the event system gets the pointer from. Each frame it polls its source for what the
// pointer did since the last poll, in order: presses, moves and releases at screen positions.
#include <vector>

#include "engine/core/Vector2.h"

namespace engine {

struct PointerSample {
  enum class Kind { Move, Down, Up, Cancel };
  Kind kind = Kind::Move;
  /// Screen pixels, origin bottom-left.
  Vector2 position;
  /// A finger rather than a mouse: when it lifts, nothing stays under it.
  bool touch = false;
  /// Wheel movement with this sample (lines; y up).
  Vector2 scroll;
};

class IPointerSource {
 public:
  virtual ~IPointerSource() = default;
  /// Appends what the pointer did since the last call, oldest first.
  virtual void Poll(std::vector<PointerSample>& out) = 0;
};

/// Pointer input written by a test or a scripted run; queued samples are delivered at the next
/// frame's poll, in call order.
class ScriptedPointerSource final : public IPointerSource {
 public:
  /// A finger (or, with touch false, the mouse button) goes down at `p`.
  void Press(Vector2 p, bool touch = true) { queue_.push_back({PointerSample::Kind::Down, p, touch, {}}); }
  /// The pointer moves to `p` (pressed or hovering).
  void MoveTo(Vector2 p, bool touch = true) { queue_.push_back({PointerSample::Kind::Move, p, touch, {}}); }
  /// The pointer lets go at `p`.
  void Release(Vector2 p, bool touch = true) { queue_.push_back({PointerSample::Kind::Up, p, touch, {}}); }
  /// The press is cancelled (the system took the touch away).
  void Cancel(Vector2 p) { queue_.push_back({PointerSample::Kind::Cancel, p, true, {}}); }
  /// The mouse wheel turns at `p`.
  void Scroll(Vector2 p, Vector2 delta) { queue_.push_back({PointerSample::Kind::Move, p, false, delta}); }

  void Poll(std::vector<PointerSample>& out) override {
    out.insert(out.end(), queue_.begin(), queue_.end());
    queue_.clear();
  }

 private:
  std::vector<PointerSample> queue_;
};

}  // namespace engine
