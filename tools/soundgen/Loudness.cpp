/*
 * Measures how loud a buffer is and scales it to a target. Integrated loudness comes from
 * filtering both channels, averaging power over overlapping blocks and ignoring the quiet ones.
 * Normalise uses that figure repeatedly, because its limiter alters the very loudness it aims for.
 * A level of -200 stands for silence throughout.
 */
#include "tools/soundgen/Loudness.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/soundgen/Filters.h"

namespace soundgen {

namespace {

// The two K-weighting stages at 48 kHz (a high shelf and a low cut), as loudness meters use.
void KWeight(const std::vector<float>& in, std::vector<double>& out) {
  // Fresh filters on each call keep one channel's history out of the other.
  Biquad shelf, lowCut;
  shelf.SetCoefficients(1.53512485958697, -2.69169618940638, 1.19839281085285, -1.69065929318241, 0.73248077421585);
  lowCut.SetCoefficients(1.0, -2.0, 1.0, -1.99004745483398, 0.99007225036621);
  out.resize(in.size());
  for (size_t i = 0; i < in.size(); ++i) out[i] = lowCut.Process(shelf.Process(in[i]));
}

double PowerToLufs(double p) { return p > 0 ? -0.691 + 10 * std::log10(p) : -200; }

}  // namespace

double IntegratedLoudness(const AudioBuffer& a) {
  const size_t n = a.frames();
  if (n == 0) return -200;
  std::vector<double> l, r;
  KWeight(a.left, l);
  KWeight(a.right, r);
  // 400 ms blocks with 75 % overlap; a sound shorter than a block is one block.
  const size_t block = std::min<size_t>(n, kSampleRate * 4 / 10), hop = std::max<size_t>(1, block / 4);
  std::vector<double> powers;
  // A block is 19200 frames and the hop 4800. The hop is at least 1, as otherwise a buffer under 4
  // frames would never advance. Frames at the end that do not fill a block are not measured.
  for (size_t s = 0; s + block <= n; s += hop) {
    double sum = 0;
    for (size_t i = s; i < s + block; ++i) sum += l[i] * l[i] + r[i] * r[i];
    powers.push_back(sum / block);
  }
  // Averages power, not decibels, over the blocks above the gate, and returns 0 if none pass.
  auto gatedMean = [&](double gate) {
    double sum = 0;
    size_t count = 0;
    for (double p : powers)
      if (PowerToLufs(p) > gate) {
        sum += p;
        ++count;
      }
    return count ? sum / count : 0.0;
  };
  const double ungated = gatedMean(-70);
  if (ungated <= 0) return -200;
  // The second gate lies 10 below the first result: a first mean of -20 ignores blocks at -30 or
  // lower, so pauses do not pull the figure down.
  return PowerToLufs(gatedMean(PowerToLufs(ungated) - 10));
}

Levels Measure(const AudioBuffer& a) {
  Levels lv;
  const size_t n = a.frames();
  lv.seconds = a.seconds();
  if (n == 0) return lv;
  double peak = 0, sum = 0, maxStep = 0;
  for (size_t i = 0; i < n; ++i) {
    peak = std::max({peak, static_cast<double>(std::abs(a.left[i])), static_cast<double>(std::abs(a.right[i]))});
    sum += static_cast<double>(a.left[i]) * a.left[i] + static_cast<double>(a.right[i]) * a.right[i];
    if (i > 0)
      maxStep = std::max({maxStep, static_cast<double>(std::abs(a.left[i] - a.left[i - 1])),
                          static_cast<double>(std::abs(a.right[i] - a.right[i - 1]))});
  }
  lv.peakDb = GainToDb(peak);
  lv.rmsDb = GainToDb(std::sqrt(sum / (2.0 * n)));
  lv.loudness = IntegratedLoudness(a);
  const double seam = std::max(std::abs(a.left[0] - a.left[n - 1]), std::abs(a.right[0] - a.right[n - 1]));
  // A value of 1 means the loop point jumps as far as the largest step inside the sound; more than
  // that may click.
  lv.seamJump = maxStep > 0 ? seam / maxStep : 0;
  return lv;
}

Leveling Normalise(AudioBuffer& a, double targetLufs, double ceilingDb) {
  const double ceiling = DbToGain(ceilingDb), knee = ceiling * 0.6;
  // Every round starts again from this copy; shaping the already limited samples would stack the
  // distortion.
  const AudioBuffer original = a;
  double gainDb = targetLufs - IntegratedLoudness(a), applied = gainDb;
  // The limiter lowers the loudness a little; a few rounds settle the gain.
  for (int round = 0; round < 4; ++round) {
    applied = gainDb;
    const double g = DbToGain(gainDb);
    auto shape = [&](float x) {
      double y = x * g, m = std::abs(y);
      // Below the knee nothing changes. Above it tanh bends the peak smoothly and keeps it from
      // exceeding the ceiling: with a ceiling of 1 and a knee of 0.6, a peak of 1.0 becomes about
      // 0.905.
      if (m > knee) m = knee + (ceiling - knee) * std::tanh((m - knee) / (ceiling - knee));
      return static_cast<float>(y < 0 ? -m : m);
    };
    for (size_t i = 0; i < a.frames(); ++i) {
      a.left[i] = shape(original.left[i]);
      a.right[i] = shape(original.right[i]);
    }
    const double miss = targetLufs - IntegratedLoudness(a);
    if (std::abs(miss) < 0.05) break;
    // The corrected gain takes effect only in the next round, so `applied` holds the one that
    // shaped the current samples.
    gainDb += miss;
  }
  double peak = 0;
  for (size_t i = 0; i < original.frames(); ++i)
    peak = std::max({peak, static_cast<double>(std::abs(original.left[i])), static_cast<double>(std::abs(original.right[i]))});
  // A peak at -3 dB with 6 dB of gain and a ceiling of -1.1 dB reports 4.1 dB.
  return {applied, std::max(0.0, GainToDb(peak) + applied - ceilingDb)};
}

}  // namespace soundgen
