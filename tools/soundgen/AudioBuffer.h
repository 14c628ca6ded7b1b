#pragma once
// A stereo float buffer at 48 kHz, the working format of the synthesiser.
#include <cmath>
#include <cstddef>
#include <vector>

namespace soundgen {

constexpr int kSampleRate = 48000;
constexpr double kPi = 3.14159265358979323846;

struct AudioBuffer {
  std::vector<float> left, right;

  explicit AudioBuffer(size_t frames = 0) : left(frames, 0.f), right(frames, 0.f) {}
  size_t frames() const { return left.size(); }
  double seconds() const { return static_cast<double>(frames()) / kSampleRate; }
  // Grows the buffer (with silence) so that `frames` fit.
  void EnsureFrames(size_t frames) {
    if (frames > left.size()) {
      left.resize(frames, 0.f);
      right.resize(frames, 0.f);
    }
  }
  // Adds `v` at frame i, panned with constant power (-1 left .. 1 right).
  void Add(size_t i, double v, double pan) {
    const double a = (pan + 1) * kPi / 4;
    left[i] += static_cast<float>(v * std::cos(a) * 1.41421356);
    right[i] += static_cast<float>(v * std::sin(a) * 1.41421356);
  }
};

// Where one voice writes: at `offset` frames, either growing the buffer (one-shot sounds) or
// wrapping around its end (seamless loops).
struct Placement {
  AudioBuffer* buffer = nullptr;
  bool wrap = false;

  void Add(size_t frame, double v, double pan) const {
    if (wrap) {
      buffer->Add(frame % buffer->frames(), v, pan);
    } else {
      buffer->EnsureFrames(frame + 1);
      buffer->Add(frame, v, pan);
    }
  }
};

inline double MidiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }
inline double DbToGain(double db) { return std::pow(10.0, db / 20.0); }
inline double GainToDb(double g) { return g > 0 ? 20.0 * std::log10(g) : -200.0; }

}  // namespace soundgen
