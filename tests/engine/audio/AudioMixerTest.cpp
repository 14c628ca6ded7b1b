// The mixer at the sample level, pulled directly (no device, no app).
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioMixer.h"

namespace {

using engine::AudioClip;
using engine::AudioMixer;
using engine::VoiceSettings;

// Mono clip whose sample i is (i + 1) / n: every position has its own value.
std::shared_ptr<AudioClip> Ramp(int n) {
  std::vector<float> d(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) d[static_cast<size_t>(i)] = static_cast<float>(i + 1) / static_cast<float>(n);
  return AudioClip::Create("ramp", d, 1);
}

std::vector<float> Pull(AudioMixer& m, int frames) {
  std::vector<float> out(static_cast<size_t>(frames) * 2);
  m.Mix(out.data(), frames);
  return out;
}

float Left(const std::vector<float>& out, int frame) { return out[static_cast<size_t>(frame) * 2]; }

TEST(AudioMixer, PitchOneCopiesTheClipAndEndsExactlyAtItsLastSample) {
  AudioMixer m;
  auto clip = Ramp(100);
  auto h = m.Start(clip, {}, 0);
  auto out = Pull(m, 150);
  for (int i = 0; i < 100; ++i) ASSERT_FLOAT_EQ(Left(out, i), clip->data()[i]) << i;
  for (int i = 100; i < 150; ++i) ASSERT_EQ(Left(out, i), 0.0f) << i;
  EXPECT_EQ(out[1], out[0]);  // mono plays on both sides
  EXPECT_FALSE(m.Status(h).alive);
  EXPECT_EQ(m.activeVoices(), 0);
}

// An output nobody listens to skips the samples: voices must still reach the same place, end or
// wrap as when mixed, whatever the pitch and the block sizes.
TEST(AudioMixer, SkippingMovesVoicesAsMixingDoes) {
  struct Case {
    float pitch;
    bool loop;
    std::vector<int> blocks;
  };
  const Case cases[] = {
      {1.0f, false, {40, 40, 40}}, {1.0f, false, {100}},  {1.5f, false, {33, 33}}, {0.75f, false, {7, 90, 3}},
      {2.0f, true, {45, 80}},      {1.25f, true, {333}}, {0.5f, true, {199, 1, 77}},
  };
  for (const Case& k : cases) {
    AudioMixer mixed, skipped;
    VoiceSettings s;
    s.pitch = k.pitch;
    s.loop = k.loop;
    auto clip = Ramp(100);
    auto a = mixed.Start(clip, s, 10);
    auto b = skipped.Start(clip, s, 10);
    for (int n : k.blocks) {
      Pull(mixed, n);
      skipped.Skip(n);
      EXPECT_EQ(mixed.Status(a).alive, skipped.Status(b).alive) << k.pitch << " after " << n;
      EXPECT_NEAR(mixed.Status(a).position, skipped.Status(b).position, 1e-6) << k.pitch << " after " << n;
    }
  }
}

TEST(AudioMixer, PitchResamplesByLinearInterpolation) {
  struct Case {
    float pitch;
    int frames;          // pulled
    double position;     // expected afterwards
    int probe;           // output frame checked
    float value;         // expected there
    bool alive;
  };
  // Ramp(100): sample i holds (i+1)/100.
  const Case cases[] = {
      {2.0f, 30, 60.0, 10, 0.21f, true},    // twice as fast: frame 10 plays sample 20
      {2.0f, 50, 0.0, 49, 0.99f, false},    // and the 100 samples last 50 frames
      {0.5f, 10, 5.0, 3, 0.025f, true},     // half speed: frame 3 sits halfway between samples 1 and 2
      {1.5f, 4, 6.0, 1, 0.025f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << " frames " << c.frames);
    AudioMixer m;
    VoiceSettings s;
    s.pitch = c.pitch;
    auto h = m.Start(Ramp(100), s, 0);
    auto out = Pull(m, c.frames);
    EXPECT_NEAR(Left(out, c.probe), c.value, 1e-6);
    EXPECT_EQ(m.Status(h).alive, c.alive);
    if (c.alive) {
      EXPECT_DOUBLE_EQ(m.Status(h).position, c.position);
    }
  }
}

TEST(AudioMixer, LoopWrapsToTheStartWithoutAGap) {
  AudioMixer m;
  VoiceSettings s;
  s.loop = true;
  auto clip = Ramp(100);
  auto h = m.Start(clip, s, 0);
  auto out = Pull(m, 250);
  EXPECT_FLOAT_EQ(Left(out, 99), clip->data()[99]);
  EXPECT_FLOAT_EQ(Left(out, 100), clip->data()[0]);
  EXPECT_FLOAT_EQ(Left(out, 230), clip->data()[30]);
  EXPECT_TRUE(m.Status(h).alive);
  EXPECT_DOUBLE_EQ(m.Status(h).position, 50.0);

  // At pitch 0.5 the wrap interpolates from the last sample towards the first.
  AudioMixer m2;
  s.pitch = 0.5f;
  m2.Start(clip, s, 99);
  auto out2 = Pull(m2, 2);
  EXPECT_NEAR(Left(out2, 1), (clip->data()[99] + clip->data()[0]) / 2, 1e-6);
}

TEST(AudioMixer, SeekPauseAndMute) {
  AudioMixer m;
  auto clip = Ramp(1000);
  auto h = m.Start(clip, {}, 0);
  Pull(m, 10);
  m.Seek(h, 400);
  EXPECT_FLOAT_EQ(Left(Pull(m, 1), 0), clip->data()[400]);

  m.SetPaused(h, true);
  auto silent = Pull(m, 100);
  EXPECT_EQ(Left(silent, 50), 0.0f);
  EXPECT_DOUBLE_EQ(m.Status(h).position, 401.0);  // held where it paused
  EXPECT_TRUE(m.Status(h).paused);
  m.SetPaused(h, false);
  EXPECT_FLOAT_EQ(Left(Pull(m, 1), 0), clip->data()[401]);

  VoiceSettings muted;
  muted.mute = true;
  m.Configure(h, muted);
  Pull(m, 200);  // glides down, then silent
  EXPECT_EQ(Left(Pull(m, 10), 5), 0.0f);
  EXPECT_DOUBLE_EQ(m.Status(h).position, 612.0);  // a muted voice keeps moving
}

TEST(AudioMixer, VolumeChangesGlideInsteadOfJumping) {
  AudioMixer m;
  auto clip = AudioClip::Create("dc", std::vector<float>(4800, 1.0f), 1);
  auto h = m.Start(clip, {}, 0);
  VoiceSettings half;
  half.volume = 0.5f;
  m.Configure(h, half);
  auto out = Pull(m, AudioMixer::kGainRamp * 2);
  EXPECT_GT(Left(out, 0), 0.9f);
  EXPECT_GT(Left(out, AudioMixer::kGainRamp / 2), 0.5f);
  EXPECT_LT(Left(out, AudioMixer::kGainRamp / 2), 1.0f);
  EXPECT_FLOAT_EQ(Left(out, AudioMixer::kGainRamp + 1), 0.5f);
}

TEST(AudioMixer, StereoKeepsItsSidesAndTheSumIsClipped) {
  AudioMixer m;
  auto clip = AudioClip::Create("lr", {0.75f, -0.25f, 0.75f, -0.25f}, 2);
  ASSERT_EQ(clip->samples(), 2);
  m.Start(clip, {}, 0);
  m.Start(clip, {}, 0);
  auto out = Pull(m, 1);
  EXPECT_FLOAT_EQ(out[0], 1.0f);    // 1.5 clipped
  EXPECT_FLOAT_EQ(out[1], -0.5f);
}

TEST(AudioMixer, WhenVoicesRunOutTheLeastImportantStops) {
  AudioMixer m(3);
  auto clip = Ramp(1000);
  auto at = [](int priority) {
    VoiceSettings s;
    s.priority = priority;
    return s;
  };
  auto a = m.Start(clip, at(10), 0);
  auto b = m.Start(clip, at(200), 0);
  auto c = m.Start(clip, at(200), 0);  // ties with b, but newer
  auto d = m.Start(clip, at(100), 0);  // takes the oldest of the least important
  EXPECT_TRUE(m.Status(a).alive);
  EXPECT_FALSE(m.Status(b).alive);
  EXPECT_TRUE(m.Status(c).alive);
  EXPECT_TRUE(m.Status(d).alive);

  auto e = m.Start(clip, at(256), 0);  // less important than every voice: does not start
  EXPECT_FALSE(e);
  EXPECT_TRUE(m.Status(c).alive);

  // A stale handle never reaches the voice's new owner.
  m.Stop(b);
  m.Seek(b, 900);
  EXPECT_DOUBLE_EQ(m.Status(d).position, 0.0);
  EXPECT_EQ(m.activeVoices(), 3);
}

}  // namespace
