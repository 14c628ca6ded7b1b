#include "engine/audio/NullAudioOutput.h"

#include <algorithm>
#include <cmath>

namespace engine {

void NullAudioOutput::Advance(double seconds) {
  if (paused_ || !(seconds > 0)) return;
  runTime_ += seconds;
  // A tiny allowance so that 60 frames of a float 1/60 s make exactly 48000 samples.
  auto due = static_cast<int64_t>(std::floor(runTime_ * AudioMixer::kFrequency + 1e-4)) - mixed_;
  if (due <= 0) return;
  if (!tap_) {
    // Nobody hears this output: voices only need to move on, so clips end on time.
    mixer_.Skip(static_cast<int>(std::min<int64_t>(due, INT32_MAX)));
    mixed_ += due;
    return;
  }
  block_.resize(static_cast<size_t>(kBlock) * AudioMixer::kChannels);
  while (due > 0) {
    int n = static_cast<int>(std::min<int64_t>(due, kBlock));
    mixer_.Mix(block_.data(), n);
    if (tap_) tap_(block_.data(), n);
    due -= n;
    mixed_ += n;
  }
}

}  // namespace engine
