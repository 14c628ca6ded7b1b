/*
 * Builds the scene that the dialog tests share and gives them short ways to step and inspect it.
 * SetUp registers a scene builder, loads the scene, runs one frame and only then looks up the
 * objects, so the pointers refer to what the loaded scene created. They are plain pointers that
 * own nothing and dangle once a test destroys a dialog or loads another scene. The builder stays
 * registered under its name, so a test can load the same scene again.
 */
#pragma once
// A scene with a canvas, the shared dimming background (first child) and two dialogs of
// different classes registered by the scene's container, as a scene builder would make them.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "vantic/dialog/BaseDialog.h"
#include "vantic/dialog/DialogContainer.h"
#include "vantic/dialog/DialogManager.h"

namespace dialog_test {

// The counter is hooked up before the base Awake, so the hide that a dialog starts at its creation
// is counted too: it reads 1 after the first Settle.
struct DialogA : Vantic::Dialog::BaseDialog {
  int hidden = 0;
  void Awake() override {
    callBack = [this] { ++hidden; };
    BaseDialog::Awake();
  }
};
// Empty, but a class of its own, because the manager keeps one dialog per exact class.
struct DialogB : Vantic::Dialog::BaseDialog {};
struct Loose : Vantic::Dialog::BaseDialog {};  // not in the container

inline constexpr float kFrame = 1.0f / 60.0f;

// The group sits on the dialog's own object and the panel on a child, so scaling the panel leaves
// the dialog's object at full size. A null parent makes a dialog outside the canvas.
template <class D>
D* MakeDialog(engine::Transform* parent, const std::string& name) {
  auto* go = engine::GameObject::Create(name, parent);
  go->AddComponent<engine::RectTransform>();
  auto* group = go->AddComponent<engine::CanvasGroup>();
  auto* panel = engine::GameObject::Create("Panel", go->transform())->AddComponent<engine::RectTransform>();
  auto* d = go->AddComponent<D>();
  d->canvasGroup = group;
  d->dialogBackGround = panel;
  return d;
}

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::SceneManager::Register("Dialogs", [](engine::Scene) {
      auto* canvas = engine::GameObject::Create("Canvas");
      canvas->AddComponent<engine::RectTransform>();
      canvas->AddComponent<engine::Canvas>();
      // Created before the dialogs, so the sibling order starts as background 0, A 1, B 2 and
      // Loose 3; the order tests rely on this.
      auto* bg = engine::GameObject::Create("Background", canvas->transform());
      bg->AddComponent<engine::RectTransform>();
      auto* a = MakeDialog<DialogA>(canvas->transform(), "A");
      auto* b = MakeDialog<DialogB>(canvas->transform(), "B");
      MakeDialog<Loose>(canvas->transform(), "Loose");
      auto* container = canvas->AddComponent<Vantic::Dialog::DialogContainer>();
      container->background = bg;
      container->dialogList = {a, b->transform()};  // any component of the dialog's object will do
      // Has to come after the background and the list are filled in.
      container->OnValidate();
    });
    engine::SceneManager::LoadScene("Dialogs");
    app.Step(kFrame);
    auto* canvas = engine::GameObject::Find("Canvas");
    // The pointer is kept, so tests can still reach the background after a hide has switched it
    // off.
    bg = engine::GameObject::Find("Background");
    a = canvas->GetComponentInChildren<DialogA>();
    b = canvas->GetComponentInChildren<DialogB>();
    loose = canvas->GetComponentInChildren<Loose>();
  }
  // 0.3 s, about 18 frames, outlasts the show and hide animations; tests that want to look in the
  // middle of one run 0.1 s instead.
  void Settle() { app.RunFor(0.3f, kFrame); }
  int Index(engine::Component* c) { return c->transform()->GetSiblingIndex(); }
  int Index(engine::GameObject* g) { return g->transform()->GetSiblingIndex(); }
  Vantic::Dialog::DialogManager& manager() { return Vantic::Dialog::DialogManager::GetInstance(); }

  engine::App app;
  engine::GameObject* bg = nullptr;
  DialogA* a = nullptr;
  DialogB* b = nullptr;
  Loose* loose = nullptr;
};

}  // namespace dialog_test
