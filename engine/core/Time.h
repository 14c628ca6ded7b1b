#pragma once
// Frame timing. Written only by the frame loop; game time is real time times the time scale.
#include <cstdint>

namespace engine {

class Time {
 public:
  /// Game-time seconds of the last frame (scaled).
  static float deltaTime() { return delta_; }
  /// Real seconds of the last frame (unscaled).
  static float unscaledDeltaTime() { return unscaledDelta_; }
  /// Game-time seconds since start-up.
  static float time() { return static_cast<float>(time_); }
  static double timeAsDouble() { return time_; }
  /// Unscaled seconds since start-up, counted by frames.
  static float unscaledTime() { return static_cast<float>(unscaledTime_); }
  /// Real seconds since start-up (the virtual clock in tests).
  static float realtimeSinceStartup() { return static_cast<float>(realtime_); }
  static double realtimeAsDouble() { return realtime_; }
  /// Frames begun since start-up.
  static uint64_t frameCount() { return frameCount_; }
  /// Multiplier from real to game time.
  static float timeScale() { return timeScale_; }
  static void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  /// Length of one physics step.
  static float fixedDeltaTime() { return fixedDelta_; }
  static void SetFixedDeltaTime(float s) { fixedDelta_ = s; }

 private:
  friend class App;
  static void Reset();
  inline static float delta_ = 0;
  inline static float unscaledDelta_ = 0;
  inline static double time_ = 0;
  inline static double unscaledTime_ = 0;
  inline static double realtime_ = 0;
  inline static uint64_t frameCount_ = 0;
  inline static float timeScale_ = 1;
  inline static float fixedDelta_ = 0.02f;
};

}  // namespace engine
