// The list view over 100,000 items (3 columns, 6 visible lines of 100 px): a fling from the top
// to the bottom, the CPU cost of the list's own per-frame work while it scrolls, and an idle
// frame. Targets (release build): views alive during the fling at most (lines per page + 2) ×
// items per line; a scroll frame at most 0.5 ms of the list's work; an idle frame does no
// per-item work (only the window check).
//
//   build/release/bench/vantic/ui/bench_list
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "vantic/ui/ListItemAdapter.h"
#include "vantic/ui/ListItemGeneric.h"

namespace {

constexpr int kItems = 100000;

class Row final : public Vantic::ListItemGeneric<int> {
 public:
  int value = 0;

 protected:
  void OnShow(int, const int* v) override { value = v ? *v : -1; }
};

struct ListScene {
  engine::App app;
  std::unique_ptr<engine::Prefab> templ;
  Vantic::ListItemAdapter* adapter = nullptr;
  engine::RectTransform* content = nullptr;

  ListScene() {
    auto* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::CanvasScaler>();
    auto* viewGo = engine::GameObject::Create("List", canvas->transform());
    auto* view = viewGo->AddComponent<engine::RectTransform>();
    view->SetSizeDelta({300, 600});
    auto* scroll = viewGo->AddComponent<engine::ScrollRect>();
    auto* contentGo = engine::GameObject::Create("Content", view->transform());
    content = contentGo->AddComponent<engine::RectTransform>();
    scroll->SetContent(content);
    scroll->SetViewport(view);
    adapter = viewGo->AddComponent<Vantic::ListItemAdapter>();
    templ = std::make_unique<engine::Prefab>("Row", [](engine::GameObject& root) {
      root.AddComponent<engine::RectTransform>()->SetSizeDelta({100, 100});
      root.AddComponent<Row>();
    });
    adapter->m_ItemTemplate = templ.get();
    adapter->m_ItemRowCount = 6;
    adapter->m_ItemColumnCount = 3;
    std::vector<int> data(kItems);
    for (int i = 0; i < kItems; ++i) data[static_cast<size_t>(i)] = i;
    adapter->Create(data);
    app.Step(1 / 60.0f);
  }
  void ScrollBy(float dy) {
    auto p = content->localPosition();
    content->SetLocalPosition({p.x, p.y + dy, p.z});
  }
  int Bound() const { return (adapter->LinePerPage() + 2) * adapter->ItemPerLine(); }
};

// A fling from top to bottom at 60 frames per second, 2,400 px per frame; the list's own work per
// frame is its LateUpdate, timed alone.
void BM_ListFlingTopToBottom(benchmark::State& state) {
  ListScene s;
  int peakViews = 0;
  for (auto _ : state) {
    state.PauseTiming();
    s.adapter->Scroll(0);
    state.ResumeTiming();
    while (s.adapter->ScrollValue() < s.adapter->ScrollValueLimit()) {
      s.ScrollBy(2400);
      s.adapter->LateUpdate();
      peakViews = std::max(peakViews, s.adapter->ViewCount());
    }
  }
  state.counters["peak_views"] = peakViews;
  state.counters["view_bound"] = s.Bound();
  state.counters["frames_per_fling"] = s.adapter->ScrollValueLimit() / 2400.0;
  state.SetLabel("100,000 items, 3 x 6 per page; views must stay <= view_bound");
}
BENCHMARK(BM_ListFlingTopToBottom)->Unit(benchmark::kMillisecond);

// One scroll frame of the list's own work at fling speed (a new window of lines every frame).
void BM_ListScrollFrame(benchmark::State& state) {
  ListScene s;
  float dir = 1;
  for (auto _ : state) {
    if (s.adapter->ScrollValue() > s.adapter->ScrollValueLimit() - 5000) dir = -1;
    if (s.adapter->ScrollValue() < 5000) dir = 1;
    s.ScrollBy(dir * 2400);
    s.adapter->LateUpdate();
  }
  state.counters["views"] = s.adapter->ViewCount();
  state.SetLabel("LateUpdate after a 2,400 px move (target <= 0.5 ms)");
}
BENCHMARK(BM_ListScrollFrame)->Unit(benchmark::kMicrosecond);

// An idle list: the per-frame work is the window check only.
void BM_ListIdleFrame(benchmark::State& state) {
  ListScene s;
  const int before = s.adapter->WindowChanges();
  for (auto _ : state) s.adapter->LateUpdate();
  state.counters["window_changes"] = s.adapter->WindowChanges() - before;
  state.SetLabel("LateUpdate with nothing moving (window_changes must be 0)");
}
BENCHMARK(BM_ListIdleFrame)->Unit(benchmark::kNanosecond);

}  // namespace
