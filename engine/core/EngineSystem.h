#pragma once
// A service of the engine that takes part in the frame loop (input, tweens, physics, rendering,
// audio). Each hook runs at its place in the frame; see App for the order.
namespace engine {

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  /// Start of a frame, after the clock advanced: platform events and input.
  virtual void OnBeginFrame() {}
  /// After the per-frame Update calls and routines: timed animations.
  virtual void OnAfterUpdate() {}
  /// One fixed physics step of `dt` seconds.
  virtual void OnFixedStep(float /*dt*/) {}
  /// After LateUpdate: layout and anything that must see the frame's final positions.
  virtual void OnLateUpdate() {}
  /// Draw the frame.
  virtual void OnRender() {}
  /// After the end-of-frame destroys.
  virtual void OnEndFrame() {}
  /// Lower runs first within a phase.
  virtual int Order() const { return 0; }
};

}  // namespace engine
