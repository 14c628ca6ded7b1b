// Frame-loop costs of the engine core. Targets (release build): a frame with 10,000 updating
// objects ≤ 0.3 ms; 10,000 running tweens ≤ 0.5 ms per frame; 10,000 routines resumed once
// ≤ 0.3 ms; creating and destroying 10,000 objects ≤ 10 ms.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

using namespace engine;

namespace {

// Each benchmark builds its own App, fills it with kCount pieces of work and times their handling
// in the state loop. The three steady cases also run one untimed update first, so start-up work
// stays out of the figure. Counter and Waiter do just enough to give Update and a resumed routine
// an effect. The tween case calls TweenManager directly, which leaves the rest of the frame out.
constexpr int kCount = 10000;

struct Counter final : Behaviour {
  int ticks = 0;
  void Update() override { ++ticks; }
};

struct Waiter final : Behaviour {
  int resumes = 0;
  // Never returns, so the number of waiting routines stays the same through every timed frame.
  Routine Loop() {
    for (;;) {
      co_await NextFrame();
      ++resumes;
    }
  }
};

void BM_FrameWithUpdatingObjects(benchmark::State& state) {
  App app;
  for (int i = 0; i < kCount; ++i) GameObject::Create("o")->AddComponent<Counter>();
  app.Step(1.0f / 60);
  for (auto _ : state) app.Step(1.0f / 60);
  state.SetLabel("10000 objects with Update");
}
BENCHMARK(BM_FrameWithUpdatingObjects)->Unit(benchmark::kMillisecond);

void BM_FrameWithRunningTweens(benchmark::State& state) {
  App app;
  std::vector<float> values(kCount);
  // A one-second tween would finish after 63 updates of 0.016 s; endless loops keep them all
  // running however many iterations are timed.
  for (int i = 0; i < kCount; ++i)
    Tween::To([&values, i] { return values[i]; }, [&values, i](float v) { values[i] = v; }, 1.0f, 1.0f)
        .SetLoops(-1, LoopType::Yoyo);
  TweenManager& tm = TweenManager::Instance();
  tm.Update(0.016f, 0.016f);
  for (auto _ : state) tm.Update(0.016f, 0.016f);
  benchmark::DoNotOptimize(values.data());
  state.SetLabel("10000 endless tweens, one update");
}
BENCHMARK(BM_FrameWithRunningTweens)->Unit(benchmark::kMillisecond);

void BM_ResumeRoutines(benchmark::State& state) {
  App app;
  auto* host = GameObject::Create("host");
  std::vector<Waiter*> waiters;
  for (int i = 0; i < 100; ++i) waiters.push_back(host->AddComponent<Waiter>());
  // Routine i goes to waiter i % 100, so each owner holds 100 of them; routine 250 belongs to
  // waiter 50.
  for (int i = 0; i < kCount; ++i) waiters[static_cast<size_t>(i % 100)]->StartCoroutine(waiters[static_cast<size_t>(i % 100)]->Loop());
  app.Step(1.0f / 60);
  // A whole frame: each routine resumes once; the 100 owners' empty Updates are noise.
  for (auto _ : state) app.Step(1.0f / 60);
  state.SetLabel("10000 routines resumed once per frame");
}
BENCHMARK(BM_ResumeRoutines)->Unit(benchmark::kMillisecond);

void BM_CreateAndDestroyObjects(benchmark::State& state) {
  App app;
  std::vector<GameObject*> objs;
  objs.reserve(kCount);
  for (auto _ : state) {
    // The pointers of the previous pass refer to destroyed objects; clearing drops them but keeps
    // the reserved room.
    objs.clear();
    for (int i = 0; i < kCount; ++i) {
      auto* g = GameObject::Create("o");
      g->AddComponent<Counter>();
      objs.push_back(g);
    }
    for (auto* g : objs) Object::Destroy(g);
    app.Step(0);  // end-of-frame destroys
  }
  state.SetLabel("10000 objects with a component, created and destroyed");
}
BENCHMARK(BM_CreateAndDestroyObjects)->Unit(benchmark::kMillisecond);

}  // namespace
