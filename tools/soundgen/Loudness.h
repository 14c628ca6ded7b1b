#pragma once
// Level measurements and normalisation: sample peak, RMS, an integrated loudness estimate
// (K-weighted and gated the way broadcast loudness meters do it) and the loop seam.
#include "tools/soundgen/AudioBuffer.h"

namespace soundgen {

struct Levels {
  double seconds = 0;
  double peakDb = -200;      // dBFS, sample peak
  double rmsDb = -200;       // dBFS, whole file
  double loudness = -200;    // LUFS estimate
  double seamJump = 0;       // |last - first| sample step, relative to the largest step inside
};

Levels Measure(const AudioBuffer& audio);
double IntegratedLoudness(const AudioBuffer& audio);

struct Leveling {
  double gainDb = 0;     // gain applied before the limiter
  double limitedDb = 0;  // how far the loudest peak would have gone over the ceiling (0 = untouched)
};

// Scales to `targetLufs`; peaks above `ceilingDb` are rounded off by a memoryless soft limiter
// (memoryless, so a loop stays seamless).
Leveling Normalise(AudioBuffer& audio, double targetLufs, double ceilingDb);

}  // namespace soundgen
