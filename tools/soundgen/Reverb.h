#pragma once
// A small stereo room reverb (parallel damped combs into series all-passes).
#include <vector>

#include "tools/soundgen/AudioBuffer.h"

namespace soundgen {

class Reverb {
 public:
  // room: 0..1 (tail length), damp: 0..1 (high-frequency loss).
  Reverb(double room, double damp);

  // Returns the wet signal of `in`. With `loop`, the buffer is treated as one period of an
  // endless loop: the reverb runs over it twice and keeps the second pass, so the tail of the
  // end flows into the start without a seam.
  AudioBuffer Process(const AudioBuffer& in, bool loop);

 private:
  struct Comb {
    std::vector<float> line;
    size_t pos = 0;
    float store = 0;
  };
  struct AllPass {
    std::vector<float> line;
    size_t pos = 0;
  };
  float RunChannel(float x, std::vector<Comb>& combs, std::vector<AllPass>& passes);

  double feedback_, damp_;
  std::vector<Comb> combsL_, combsR_;
  std::vector<AllPass> passL_, passR_;
};

}  // namespace soundgen
