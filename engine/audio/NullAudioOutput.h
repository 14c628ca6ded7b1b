#pragma once
// Output for headless runs and machines without a sound card: the mixer is pulled as fast as the
// frame clock moves (the virtual clock in tests), so voices advance, clips end and isPlaying turns
// false exactly as they would on a real device. What is mixed can be watched through a tap;
// without one no samples are made at all, only the voices move on.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioOutput.h"

namespace engine {

class NullAudioOutput final : public AudioOutput {
 public:
  /// Samples mixed per pull.
  static constexpr int kBlock = 1024;
  using Tap = std::function<void(const float* stereo, int frames)>;

  explicit NullAudioOutput(AudioMixer& mixer) : mixer_(mixer) {}

  /// Mixes the output due after `seconds` more of running time (nothing while paused). Sample
  /// counts are kept from the total time, so frame lengths that do not divide into samples do not
  /// drift.
  void Advance(double seconds);
  void SetPaused(bool paused) override { paused_ = paused; }
  bool paused() const override { return paused_; }
  const char* name() const override { return "null output"; }
  /// Sees every mixed block (empty function: none).
  void SetTap(Tap tap) { tap_ = std::move(tap); }
  /// Samples mixed so far.
  int64_t samplesMixed() const { return mixed_; }

 private:
  AudioMixer& mixer_;
  Tap tap_;
  std::vector<float> block_;
  double runTime_ = 0;
  int64_t mixed_ = 0;
  bool paused_ = false;
};

}  // namespace engine
