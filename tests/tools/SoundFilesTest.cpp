// Every cue file is 48 kHz 16-bit PCM of a sensible length, never above -1 dBFS, music loops
// without a seam and each group plays at one loudness.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "tests/tools/GeneratedResources.h"
#include "tools/soundgen/Loudness.h"

namespace {

using dewlets_test::ReadBytes;
using dewlets_test::ReadLines;
using dewlets_test::ResourcesDir;

struct Pcm {
  int channels = 0, rate = 0, bits = 0, format = 0;
  std::vector<int16_t> samples;  // interleaved
};

// A plain RIFF reader, separate from the generator's own, so a fault in one is not hidden by the other.
bool ParseWav(const std::string& b, Pcm& out) {
  auto u32 = [&](size_t at) { uint32_t v; std::memcpy(&v, b.data() + at, 4); return v; };
  auto u16 = [&](size_t at) { uint16_t v; std::memcpy(&v, b.data() + at, 2); return v; };
  if (b.size() < 44 || b.compare(0, 4, "RIFF") || b.compare(8, 4, "WAVE") || u32(4) + 8 != b.size()) return false;
  for (size_t at = 12; at + 8 <= b.size();) {
    const uint32_t size = u32(at + 4);
    if (at + 8 + size > b.size()) return false;
    if (!b.compare(at, 4, "fmt ")) {
      out.format = u16(at + 8);
      out.channels = u16(at + 10);
      out.rate = static_cast<int>(u32(at + 12));
      out.bits = u16(at + 22);
    } else if (!b.compare(at, 4, "data")) {
      out.samples.resize(size / 2);
      std::memcpy(out.samples.data(), b.data() + at + 8, size / 2 * 2);
      return out.format != 0;
    }
    at += 8 + size + (size & 1);
  }
  return false;
}

struct Cue {
  std::string file;
  bool music;
  Pcm pcm;
};

std::vector<Cue> LoadCues() {
  std::vector<Cue> cues;
  for (const auto& f : ReadLines(ResourcesDir() / "manifest_sound.txt")) {
    Cue c{f, f.rfind("Sounds/BGM/", 0) == 0, {}};
    EXPECT_TRUE(ParseWav(ReadBytes(ResourcesDir() / f), c.pcm)) << f << " is not a WAV file";
    cues.push_back(std::move(c));
  }
  return cues;
}

soundgen::AudioBuffer ToBuffer(const Pcm& p) {
  soundgen::AudioBuffer a(p.samples.size() / 2);
  for (size_t i = 0; i < a.frames(); ++i) {
    a.left[i] = p.samples[2 * i] / 32768.f;
    a.right[i] = p.samples[2 * i + 1] / 32768.f;
  }
  return a;
}

TEST(SoundFiles, AreStereoSixteenBitPcmAtFortyEightKilohertzOfSensibleLength) {
  const auto cues = LoadCues();
  ASSERT_EQ(cues.size(), 21u);
  for (const auto& c : cues) {
    EXPECT_EQ(c.pcm.format, 1) << c.file;
    EXPECT_EQ(c.pcm.bits, 16) << c.file;
    EXPECT_EQ(c.pcm.rate, 48000) << c.file;
    EXPECT_EQ(c.pcm.channels, 2) << c.file;
    const double seconds = c.pcm.samples.size() / 2.0 / 48000;
    if (c.music) {
      EXPECT_GE(seconds, 20) << c.file;
      EXPECT_LE(seconds, 40) << c.file;
    } else {
      EXPECT_GE(seconds, 0.05) << c.file;
      EXPECT_LE(seconds, 4) << c.file;
    }
  }
}

TEST(SoundFiles, NoCuePeaksAboveMinusOneDecibel) {
  const int16_t limit = static_cast<int16_t>(std::floor(32768 * std::pow(10.0, -1.0 / 20)));
  for (const auto& c : LoadCues()) {
    int peak = 0;
    for (int16_t s : c.pcm.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_LE(peak, limit) << c.file;
    EXPECT_GT(peak, limit / 8) << c.file << " is nearly silent";
  }
}

TEST(SoundFiles, MusicLoopsWithoutASeamOrAGap) {
  for (const auto& c : LoadCues()) {
    if (!c.music) continue;
    const auto& s = c.pcm.samples;
    const size_t frames = s.size() / 2;
    std::vector<int> steps;
    for (size_t i = 1; i < frames; ++i) steps.push_back(std::abs(s[2 * i] - s[2 * i - 2]));
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
    const int p99 = steps[steps.size() * 99 / 100];
    for (int ch = 0; ch < 2; ++ch)
      EXPECT_LE(std::abs(s[ch] - s[2 * (frames - 1) + ch]), std::max(p99, 64)) << c.file << " jumps at the loop point";
    // The music neither fades out before the loop point nor starts from silence after it: the
    // first and last quarter second are about as loud as the whole track.
    auto rms = [&](size_t from, size_t count) {
      double sum = 0;
      for (size_t i = from; i < from + count; ++i) sum += double(s[2 * i]) * s[2 * i];
      return std::sqrt(sum / count);
    };
    const size_t quarter = 12000;
    const double whole = rms(0, frames);
    EXPECT_GT(20 * std::log10(rms(0, quarter) / whole), -10) << c.file << " starts quietly";
    EXPECT_GT(20 * std::log10(rms(frames - quarter, quarter) / whole), -10) << c.file << " fades out";
  }
}

TEST(SoundFiles, EachGroupPlaysAtOneLoudness) {
  std::vector<double> music, effects;
  for (const auto& c : LoadCues()) (c.music ? music : effects).push_back(soundgen::IntegratedLoudness(ToBuffer(c.pcm)));
  for (const auto* group : {&music, &effects}) {
    auto [lo, hi] = std::minmax_element(group->begin(), group->end());
    EXPECT_LT(*hi - *lo, 1.0) << "loudness spread " << *lo << " .. " << *hi;
  }
  // Music sits under the effects, so a button press is heard over it.
  EXPECT_LT(music.front(), effects.front());
}

}  // namespace
