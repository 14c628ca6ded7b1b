#pragma once
// A screen-space canvas at the design resolution with a scripted pointer, and small builders for
// the rectangles, images and buttons the UI tests arrange on it.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasUpdateSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::testing {

class UiTestScene : public ::testing::Test {
 protected:
  void SetUp() override {
    canvas = MakeCanvas("Canvas", 0);
    pointer = &EventSystem::Instance().UseScriptedPointer();
  }

  Canvas* MakeCanvas(const std::string& name, int sortingOrder) {
    auto* go = GameObject::Create(name);
    go->AddComponent<RectTransform>();
    auto* c = go->AddComponent<Canvas>();
    go->AddComponent<CanvasScaler>();
    c->SetSortingOrder(sortingOrder);
    return c;
  }

  /// A rectangle centred at `pos` (from the parent's centre) of `size`.
  RectTransform* MakeRect(const std::string& name, Transform* parent, Vector2 pos, Vector2 size) {
    auto* go = GameObject::Create(name, parent ? parent : canvas->transform());
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
  }

  Image* MakeImage(const std::string& name, Transform* parent, Vector2 pos, Vector2 size) {
    return MakeRect(name, parent, pos, size)->gameObject()->AddComponent<Image>();
  }

  Button* MakeButton(const std::string& name, Transform* parent, Vector2 pos, Vector2 size) {
    auto* img = MakeImage(name, parent, pos, size);
    return img->gameObject()->AddComponent<Button>();
  }

  /// Screen point of a canvas position (the canvas centre is the screen centre).
  static Vector2 At(Vector2 canvasPos) { return {667.0f + canvasPos.x, 375.0f + canvasPos.y}; }

  void Tap(Vector2 canvasPos) {
    pointer->Press(At(canvasPos));
    app.Step(1 / 60.0f);
    pointer->Release(At(canvasPos));
    app.Step(1 / 60.0f);
  }

  App app;
  Canvas* canvas = nullptr;
  ScriptedPointerSource* pointer = nullptr;
};

}  // namespace engine::testing
