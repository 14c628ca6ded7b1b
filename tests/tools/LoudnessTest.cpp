// The level meter, the normaliser and the loop reverb that the cue levels rest on.
#include <gtest/gtest.h>

#include <cmath>

#include "tools/soundgen/Loudness.h"
#include "tools/soundgen/Reverb.h"

namespace {

using soundgen::AudioBuffer;
using soundgen::kPi;
using soundgen::kSampleRate;

AudioBuffer Sine(double hz, double amplitude, double seconds) {
  AudioBuffer a(static_cast<size_t>(seconds * kSampleRate));
  for (size_t i = 0; i < a.frames(); ++i) a.left[i] = a.right[i] = static_cast<float>(amplitude * std::sin(2 * kPi * hz * i / kSampleRate));
  return a;
}

TEST(Loudness, MetersAKilohertzToneAsLoudnessMetersDo) {
  // A 1 kHz tone in both channels reads its level in dBFS, within a tenth.
  EXPECT_NEAR(soundgen::IntegratedLoudness(Sine(1000, 0.1, 2)), -20.0, 0.15);
  EXPECT_NEAR(soundgen::IntegratedLoudness(Sine(1000, 0.5, 2)), -6.02, 0.15);
  EXPECT_LE(soundgen::IntegratedLoudness(AudioBuffer(48000)), -150);
  // Low rumble counts for less than the same level in the middle of the range.
  EXPECT_LT(soundgen::IntegratedLoudness(Sine(40, 0.1, 2)), -21.0);
}

TEST(Loudness, SilenceBetweenSoundsDoesNotPullTheLevelDown) {
  AudioBuffer a = Sine(1000, 0.1, 4);
  for (size_t i = a.frames() / 2; i < a.frames(); ++i) a.left[i] = a.right[i] = 0;
  EXPECT_NEAR(soundgen::IntegratedLoudness(a), -20.0, 0.5);
}

TEST(Loudness, NormaliseHitsTheTargetAndKeepsPeaksUnderTheCeiling) {
  struct Case {
    double amplitude, target;
  };
  for (const Case c : {Case{0.01, -18}, Case{0.5, -18}, Case{0.1, -6}}) {
    AudioBuffer a = Sine(1000, c.amplitude, 1);
    // A spike that would clip at the target level.
    a.left[1000] = a.right[1000] = static_cast<float>(c.amplitude * 12);
    const auto leveling = soundgen::Normalise(a, c.target, -1.1);
    const auto lv = soundgen::Measure(a);
    EXPECT_NEAR(lv.loudness, c.target, 0.1) << c.amplitude;
    EXPECT_LE(lv.peakDb, -1.1 + 1e-6) << c.amplitude;
    EXPECT_GT(leveling.limitedDb, 0) << c.amplitude;
  }
}

TEST(Loudness, NormaliseKeepsALoopSeamless) {
  // 100 whole periods: the loop's last sample leads smoothly back to its first.
  AudioBuffer a = Sine(480, 0.9, 1);
  soundgen::Normalise(a, -3, -1.1);
  EXPECT_LT(soundgen::Measure(a).seamJump, 1.01);
}

TEST(Reverb, ALoopsTailFlowsBackIntoItsStart) {
  // A burst at the very end of a loop: its echo belongs at the start of the next turn.
  AudioBuffer dry(kSampleRate);
  for (size_t i = dry.frames() - 2400; i < dry.frames(); ++i)
    dry.left[i] = dry.right[i] = static_cast<float>(std::sin(i * 0.3) * 0.5);
  auto headEnergy = [](const AudioBuffer& w) {
    double e = 0;
    for (size_t i = 0; i < 4800; ++i) e += w.left[i] * w.left[i];
    return e;
  };
  const double looped = headEnergy(soundgen::Reverb(0.7, 0.4).Process(dry, true));
  const double once = headEnergy(soundgen::Reverb(0.7, 0.4).Process(dry, false));
  EXPECT_GT(looped, 1e-4);
  EXPECT_LT(once, looped * 1e-3);
}

}  // namespace
