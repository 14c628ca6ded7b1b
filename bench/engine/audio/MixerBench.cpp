// CPU cost of the mixer: one iteration mixes one second of 48 kHz stereo output in the blocks the
// sound card asks for. Target: under 20 ms per second of audio with 10 voices at different pitches.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/SdlAudioOutput.h"

namespace {

using engine::AudioClip;
using engine::AudioMixer;

std::shared_ptr<AudioClip> Clip(int channels, float hz) {
  const int n = AudioClip::kFrequency * 3;
  std::vector<float> d(static_cast<size_t>(n * channels));
  for (int i = 0; i < n; ++i)
    for (int c = 0; c < channels; ++c)
      d[static_cast<size_t>(i * channels + c)] =
          0.1f * std::sin(2 * std::numbers::pi_v<float> * hz * static_cast<float>(i) / AudioClip::kFrequency);
  return AudioClip::Create("bench", std::move(d), channels);
}

void BM_MixOneSecond(benchmark::State& state) {
  const int voices = static_cast<int>(state.range(0));
  AudioMixer mixer;
  for (int v = 0; v < voices; ++v) {
    engine::VoiceSettings s;
    s.loop = true;
    s.pitch = 0.5f + 1.5f * static_cast<float>(v) / static_cast<float>(std::max(1, voices - 1));  // 0.5 .. 2
    s.volume = 0.8f;
    mixer.Start(Clip(v % 2 == 0 ? 1 : 2, 220.0f + 55.0f * static_cast<float>(v)), s, 0);
  }
  constexpr int kBlock = engine::SdlAudioOutput::kBlock;
  std::vector<float> out(static_cast<size_t>(kBlock) * AudioMixer::kChannels);
  for (auto _ : state) {
    for (int done = 0; done < AudioMixer::kFrequency; done += kBlock) {
      mixer.Mix(out.data(), std::min(kBlock, AudioMixer::kFrequency - done));
      benchmark::DoNotOptimize(out.data());
    }
  }
  state.SetLabel("time = CPU per second of audio");
}
BENCHMARK(BM_MixOneSecond)->Arg(1)->Arg(10)->Arg(32)->Unit(benchmark::kMillisecond);

}  // namespace
