// CPU cost of sound through the whole sound engine: sound objects on a channel, the per-frame
// checks, the manager's clock and the mixer behind the null output (which mixes every sample here,
// as a sound card would have it do; mixed_s counts the seconds of audio mixed). One iteration runs one
// second of frames (60 × 1/60 s), so the time per iteration is the CPU per second of audio.
// Target: under 20 ms per second of audio with 10 voices at different pitches.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "vantic/sound/SoundManager.h"
#include "vantic/sound/SoundObject.h"
#include "vantic/sound/SoundPlayer.h"

namespace {

using engine::AudioClip;
using Vantic::Sound::SoundData;
using Vantic::Sound::SoundManager;
using Vantic::Sound::SoundObject;

std::shared_ptr<AudioClip> Clip(int channels, float hz, float seconds) {
  const auto n = static_cast<int>(AudioClip::kFrequency * seconds);
  std::vector<float> d(static_cast<size_t>(n * channels));
  for (int i = 0; i < n; ++i)
    for (int c = 0; c < channels; ++c)
      d[static_cast<size_t>(i * channels + c)] =
          0.1f * std::sin(2 * std::numbers::pi_v<float> * hz * static_cast<float>(i) / AudioClip::kFrequency);
  return AudioClip::Create("bench", std::move(d), channels);
}

SoundManager* StartManager() {
  auto* go = engine::GameObject::Create("SoundManager");
  engine::GameObject::DontDestroyOnLoad(go);
  auto* m = go->AddComponent<SoundManager>();
  m->GetPlayer("SE")->SetSoundLimit(0);
  // Mixing from the first frame, even with nothing playing, on this thread whether or not the
  // machine has a sound card: the null output with a tap mixes every sample (without a tap it only
  // moves the voices on), and the tap reads each block so the mixing cannot be left out.
  engine::AudioSystem& audio = engine::AudioSystem::Require();
  audio.UseNullOutput();
  audio.SetOutputTap([](const float* stereo, int frames) {
    float sum = 0;
    for (int i = 0; i < frames * 2; ++i) sum += stereo[i];
    benchmark::DoNotOptimize(sum);
  });
  return m;
}

void BM_SecondOfAudioThroughTheEngine(benchmark::State& state) {
  const int voices = static_cast<int>(state.range(0));
  engine::App app;
  StartManager();
  app.Step(1.0f / 60.0f);
  std::vector<SoundObject*> sounds;
  for (int v = 0; v < voices; ++v) {
    auto clip = Clip(v % 2 == 0 ? 1 : 2, 220.0f + 55.0f * static_cast<float>(v), 3.0f);
    SoundObject* s = SoundManager::Play("SE", clip, 128, SoundData::Loop{});
    s->SetPitch(0.5f + 1.5f * static_cast<float>(v) / static_cast<float>(std::max(1, voices - 1)));  // 0.5 .. 2
    s->SetVolume(0.8f);
    sounds.push_back(s);
  }
  for (auto _ : state) {
    for (int f = 0; f < 60; ++f) app.Step(1.0f / 60.0f);
  }
  int playing = 0;
  for (auto* s : sounds) playing += s->IsPlaying() ? 1 : 0;
  state.counters["playing"] = playing;
  state.counters["mixed_s"] = static_cast<double>(engine::AudioSystem::Require().nullSamplesMixed()) /
                              engine::AudioMixer::kFrequency;
  state.SetLabel("time = CPU per second of audio, every sample mixed");
}
BENCHMARK(BM_SecondOfAudioThroughTheEngine)->Arg(0)->Arg(1)->Arg(10)->Arg(32)->Unit(benchmark::kMillisecond);

// One short effect started per frame, played out and recycled through the pool: the cost of a
// sound's whole life in the engine, per frame.
void BM_EffectPerFrameRecycled(benchmark::State& state) {
  engine::App app;
  SoundManager* m = StartManager();
  app.Step(1.0f / 60.0f);
  auto clip = Clip(1, 880.0f, 0.1f);
  for (auto _ : state) {
    SoundManager::Play("SE", clip);
    app.Step(1.0f / 60.0f);
  }
  state.counters["pooled"] = static_cast<double>(m->pooledCount());
}
BENCHMARK(BM_EffectPerFrameRecycled)->Unit(benchmark::kMicrosecond);

}  // namespace
