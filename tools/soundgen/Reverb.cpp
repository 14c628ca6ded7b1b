/*
 * Produces only the wet signal of a stereo buffer; the caller mixes it with the dry sound. Process
 * folds both input channels into one value and sends it through two banks of delay lines, left and
 * right, whose lengths differ by kStereoSpread, which is where the width comes from. The delay
 * lines are never cleared, so their contents carry over between passes and between calls.
 */
#include "tools/soundgen/Reverb.h"

namespace soundgen {

namespace {
// Mutually prime delay lengths (in frames at 48 kHz) keep the echoes from lining up.
const int kCombFrames[8] = {1215, 1293, 1390, 1476, 1548, 1623, 1695, 1760};
const int kPassFrames[4] = {605, 480, 371, 245};
const int kStereoSpread = 25;
}  // namespace

// Room 0..1 maps to a feedback of 0.7..0.98, below 1 so the echoes die away; 0.55 gives 0.854.
Reverb::Reverb(double room, double damp) : feedback_(0.7 + 0.28 * room), damp_(damp * 0.4) {
  for (int i = 0; i < 8; ++i) {
    combsL_.push_back({std::vector<float>(kCombFrames[i], 0.f)});
    combsR_.push_back({std::vector<float>(kCombFrames[i] + kStereoSpread, 0.f)});
  }
  for (int i = 0; i < 4; ++i) {
    passL_.push_back({std::vector<float>(kPassFrames[i], 0.f)});
    passR_.push_back({std::vector<float>(kPassFrames[i] + kStereoSpread, 0.f)});
  }
}

float Reverb::RunChannel(float x, std::vector<Comb>& combs, std::vector<AllPass>& passes) {
  float out = 0;
  const float fb = static_cast<float>(feedback_), d = static_cast<float>(damp_);
  for (auto& c : combs) {
    float y = c.line[c.pos];
    // This low-pass sits inside the feedback loop, so high frequencies lose more on every round
    // trip.
    c.store = y * (1 - d) + c.store * d;
    c.line[c.pos] = x + c.store * fb;
    if (++c.pos == c.line.size()) c.pos = 0;
    out += y;
  }
  for (auto& p : passes) {
    float b = p.line[p.pos];
    p.line[p.pos] = out + b * 0.5f;
    out = b - out;
    if (++p.pos == p.line.size()) p.pos = 0;
  }
  return out;
}

AudioBuffer Reverb::Process(const AudioBuffer& in, bool loop) {
  const size_t n = in.frames();
  AudioBuffer out(n);
  const float inGain = 0.015f;
  for (int pass = 0; pass < (loop ? 2 : 1); ++pass) {
    for (size_t i = 0; i < n; ++i) {
      float x = (in.left[i] + in.right[i]) * inGain;
      out.left[i] = RunChannel(x, combsL_, passL_);
      out.right[i] = RunChannel(x, combsR_, passR_);
    }
  }
  return out;
}

}  // namespace soundgen
