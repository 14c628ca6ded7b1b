/*
 * Shapes sound one sample at a time with filters that remember earlier samples. Each object
 * therefore serves one signal, fed in order, while retuning changes only the coefficients.
 */
#pragma once
// Small filters: biquads in the usual cookbook forms, and a one-pole low-pass.
#include <cmath>

#include "tools/soundgen/AudioBuffer.h"

namespace soundgen {

class Biquad {
 public:
  enum class Kind { LowPass, HighPass, BandPass };

  Biquad() = default;
  Biquad(Kind kind, double freq, double q) { Set(kind, freq, q); }

  // Retunes the filter (keeps its state, so it can be swept).
  void Set(Kind kind, double freq, double q) {
    // Limits the tuning to 10..21600 Hz, below half the sample rate, so sin(w) and with it alpha
    // stay positive.
    freq = std::fmin(std::fmax(freq, 10.0), kSampleRate * 0.45);
    const double w = 2 * kPi * freq / kSampleRate, cw = std::cos(w), alpha = std::sin(w) / (2 * q);
    double b0, b1, b2;
    switch (kind) {
      case Kind::LowPass: b0 = (1 - cw) / 2; b1 = 1 - cw; b2 = (1 - cw) / 2; break;
      case Kind::HighPass: b0 = (1 + cw) / 2; b1 = -(1 + cw); b2 = (1 + cw) / 2; break;
      default: b0 = alpha; b1 = 0; b2 = -alpha; break;
    }
    const double a0 = 1 + alpha;
    // Dividing by a0 here saves Process a division for every sample.
    b0_ = b0 / a0; b1_ = b1 / a0; b2_ = b2 / a0;
    a1_ = -2 * cw / a0; a2_ = (1 - alpha) / a0;
  }
  // Direct coefficients (already normalised by a0).
  void SetCoefficients(double b0, double b1, double b2, double a1, double a2) {
    b0_ = b0; b1_ = b1; b2_ = b2; a1_ = a1; a2_ = a2;
  }
  double Process(double x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_; x1_ = x; y2_ = y1_; y1_ = y;
    return y;
  }

 private:
  // These defaults pass the input through unchanged.
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

class OnePole {
 public:
  explicit OnePole(double cutoffHz = 1000) { SetCutoff(cutoffHz); }
  // Gives the share of the remaining distance covered per sample: 1000 Hz gives 1 - exp(-0.131),
  // about 0.123.
  void SetCutoff(double hz) { k_ = 1 - std::exp(-2 * kPi * hz / kSampleRate); }
  double Process(double x) { return y_ += k_ * (x - y_); }

 private:
  double k_ = 0.1, y_ = 0;
};

}  // namespace soundgen
