/*
 * Gives list tests a wired hierarchy and the means to drive it. SetUp builds it and hands the
 * adapter a row template; a test then moves the content with SetScrollValue or waits for a tween
 * with Settle, and reads the outcome from Shown and from the static counters in IntView. A derived
 * fixture that overrides SetUp must call this one first, since the pointers are null until it has
 * run.
 */
#pragma once
// A 300 x 300 scroll view on a canvas with a ListItemAdapter, and an item view that records the
// calls it receives. Frames run on the virtual clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "vantic/ui/LerpTween.h"
#include "vantic/ui/ListItemAdapter.h"
#include "vantic/ui/ListItemGeneric.h"

namespace vantic_ui_test {

struct Calls {
  int shows = 0, hides = 0, releases = 0;
};

// Counts the calls and remembers the last shown value.
class IntView : public Vantic::ListItemGeneric<int> {
 public:
  // Shared by all views, because rows come from a template and a test holds no pointer to them.
  inline static Calls calls;
  // -1 stands for nothing shown yet or a null item; Numbers never produces it.
  int shownValue = -1;

 protected:
  void OnShow(int, const int* item) override {
    ++calls.shows;
    shownValue = item ? *item : -1;
  }
  void OnHide(int, const int*) override { ++calls.hides; }
  void OnRelease(int, const int*) override { ++calls.releases; }
};

class ListFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // Static counters outlive a test, so each one starts by zeroing them.
    IntView::calls = {};
    auto* canvasGo = engine::GameObject::Create("Canvas");
    canvasGo->AddComponent<engine::RectTransform>();
    canvasGo->AddComponent<engine::Canvas>();
    canvasGo->AddComponent<engine::CanvasScaler>();
    auto* viewGo = engine::GameObject::Create("List", canvasGo->transform());
    view = viewGo->AddComponent<engine::RectTransform>();
    view->SetSizeDelta({300, 300});
    viewGo->AddComponent<engine::RectMask2D>();
    scroll = viewGo->AddComponent<engine::ScrollRect>();
    auto* contentGo = engine::GameObject::Create("Content", view->transform());
    content = contentGo->AddComponent<engine::RectTransform>();
    scroll->SetContent(content);
    scroll->SetViewport(view);
    adapter = viewGo->AddComponent<Vantic::ListItemAdapter>();
    // Rows are 100 x 100, so three of them span the 300 view if there is no spacing.
    templ = std::make_unique<engine::Prefab>("Row", [](engine::GameObject& root) {
      root.AddComponent<engine::RectTransform>()->SetSizeDelta({100, 100});
      root.AddComponent<IntView>();
    });
    // The adapter gets a plain pointer; templ keeps ownership.
    adapter->m_ItemTemplate = templ.get();
  }

  // Each value equals its index, so shownValue tells which row a view shows; zero or less gives an
  // empty list.
  static std::vector<int> Numbers(int n) {
    std::vector<int> v;
    for (int i = 0; i < n; ++i) v.push_back(i);
    return v;
  }

  /// Places the content so that the list has scrolled `value` towards later items.
  void SetScrollValue(float value) {
    auto p = content->localPosition();
    // Moving by the difference works wherever the content starts. From 50 to 120 the delta is 70:
    // y rises by 70 in a vertical list, x falls by 70 in a horizontal one.
    const float delta = value - adapter->ScrollValue();
    if (adapter->m_ScrollDir == Vantic::ListItemAdapter::Direction::Vertical)
      content->SetLocalPosition({p.x, p.y + delta, p.z});
    else
      content->SetLocalPosition({p.x - delta, p.y, p.z});
  }
  bool Tweening() const { return Vantic::LerpTween::IsRunning(content->gameObject()); }
  // Waits for the tween with a limit of 10, then steps one more frame so that per-frame code sees
  // the final position.
  void Settle() {
    app.RunUntil([this] { return !Tweening(); }, 10.0f);
    app.Step(1 / 60.0f);
  }
  // Counts entries that have a view and are not marked unused.
  int Shown() const {
    int n = 0;
    for (const auto& d : adapter->Items())
      if (d.item && !d.unused) ++n;
    return n;
  }

  engine::App app;
  engine::RectTransform* view = nullptr;
  engine::RectTransform* content = nullptr;
  engine::ScrollRect* scroll = nullptr;
  Vantic::ListItemAdapter* adapter = nullptr;
  std::unique_ptr<engine::Prefab> templ;
};

}  // namespace vantic_ui_test
