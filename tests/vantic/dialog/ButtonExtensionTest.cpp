// Protected clicks, double clicks and long presses of the library's button helpers.
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "vantic/dialog/ButtonExtension.h"
#include "vantic/dialog/ButtonLock.h"
#include "vantic/dialog/LongPressButton.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Tests press the button either directly through Press() or with a scripted pointer aimed at
// Centre(), and time moves only when a test steps the app.
class ButtonExtensionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    auto* go = engine::GameObject::Create("Button", canvas->transform());
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->SetSizeDelta({200, 100});
    go->AddComponent<engine::Image>();
    button = go->AddComponent<engine::Button>();
    // One frame runs here, so every test body starts with game time one step on.
    app.Step(kFrame);
  }
  // Runs frames until game time reaches `t` (within one frame).
  void RunTo(double t) {
    while (engine::Time::timeAsDouble() + 1e-6 < t) app.Step(static_cast<float>(std::min(0.1, t - engine::Time::timeAsDouble())));
  }
  // Half of a 1334 by 750 screen, so (667, 375). The long-press test needs this point to lie on
  // the 200 by 100 button, so moving the button in SetUp means changing it here too.
  engine::Vector2 Centre() const { return {1334 * 0.5f, 750 * 0.5f}; }

  engine::App app;
  engine::Button* button = nullptr;
};

// One press must reach both callbacks, even though the button is no longer interactable once that
// press is over.
TEST_F(ButtonExtensionTest, OnClickAddsBesideOtherListenersAndLocksForATenthOfASecond) {
  int first = 0, second = 0;
  Vantic::ButtonExtension::OnClick(button, [&] { ++first; });
  Vantic::ButtonExtension::OnClick(button, [&] { ++second; });
  Vantic::ButtonExtension::OnClick(nullptr, [&] { ++first; });  // ignored
  Vantic::ButtonExtension::OnClick(button, nullptr);             // ignored
  button->Press();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  EXPECT_FALSE(button->interactable());
  // The lock lasts 0.1 s. The second press comes at about 0.05 s and is ignored; the next comes at
  // about 0.15 s, after the lock has ended.
  app.RunFor(0.05f, kFrame);
  button->Press();  // locked
  EXPECT_EQ(first, 1);
  app.RunFor(0.1f, kFrame);
  EXPECT_TRUE(button->interactable());
  button->Press();
  EXPECT_EQ(first, 2);
}

// A press that counts as a double click leaves the recorded time alone; a press that comes too
// late replaces it. Had the press at 10.2 been recorded, the one at 10.4 would be only 0.2 s later
// and would wrongly count.
TEST_F(ButtonExtensionTest, DoubleClickCountsFromTheRecordedClickWhichADoubleClickKeeps) {
  int runs = 0;
  Vantic::ButtonExtension::OnDoubleClick(button, [&] { ++runs; }, 0.3f);
  RunTo(10.0);
  button->Press();  // records 10.0
  EXPECT_EQ(runs, 0);
  RunTo(10.1);
  button->Press();
  EXPECT_EQ(runs, 1);
  RunTo(10.2);
  button->Press();  // still within 0.3 s of 10.0
  EXPECT_EQ(runs, 2);
  RunTo(10.4);
  button->Press();  // 0.4 s after 10.0: only records 10.4
  EXPECT_EQ(runs, 2);
  RunTo(10.5);
  // 0.1 s after the new record of 10.4, so the pair counts again.
  button->Press();
  EXPECT_EQ(runs, 3);
}

// Only one frame has run, so a recorded time that started at zero could lie within the 0.3 s limit
// and turn this first tap into a double click.
TEST_F(ButtonExtensionTest, ASingleTapRightAfterStartIsNotADoubleClick) {
  int runs = 0;
  Vantic::ButtonExtension::OnDoubleClick(button, [&] { ++runs; }, 0.3f);
  button->Press();
  EXPECT_EQ(runs, 0);
}

TEST_F(ButtonExtensionTest, LongPressFiresOncePerPressAndSlidingOffEndsIt) {
  int longPresses = 0, other = 0;
  float lastHeld = 0;
  // This callback is replaced by the next registration on the same button, so its counter has to
  // stay at 0 to the end of the test.
  auto* lp = Vantic::ButtonExtension::OnLongPress(button, [&] { ++longPresses; });
  ASSERT_NE(lp, nullptr);
  EXPECT_EQ(Vantic::ButtonExtension::OnLongPress(button, [&] { ++other; }), lp);  // replaces, never doubles
  EXPECT_EQ(Vantic::ButtonExtension::OnLongPress(nullptr, [&] { ++other; }), nullptr);
  lp->onPress.AddListener([&](float held) { lastHeld = held; });
  auto& pointer = engine::EventSystem::Instance().UseScriptedPointer();

  // The default hold time lies between the two checks: nothing has fired after 0.15 s, and the
  // callback has run once after 0.25 s. Holding on to about 1.25 s must not run it again, while
  // onPress keeps reporting the growing time.
  pointer.Press(Centre());
  app.RunFor(0.15f, kFrame);
  EXPECT_TRUE(lp->Pressed());
  EXPECT_EQ(other, 0);
  app.RunFor(0.1f, kFrame);
  EXPECT_EQ(other, 1);
  EXPECT_TRUE(lp->IsExecutedLongPressEvent());
  app.RunFor(1.0f, kFrame);
  EXPECT_EQ(other, 1);  // once per press, however long it lasts
  EXPECT_GT(lastHeld, 1.0f);
  pointer.Release(Centre());
  app.Step(kFrame);
  EXPECT_FALSE(lp->Pressed());

  // This press leaves the button after 0.1 s, before the hold time is reached, so the counter
  // keeps the 1 from the first press.
  pointer.Press(Centre());
  app.RunFor(0.1f, kFrame);
  pointer.MoveTo({5, 5});  // slides off the control
  app.RunFor(0.5f, kFrame);
  EXPECT_FALSE(lp->Pressed());
  EXPECT_EQ(other, 1);
  EXPECT_EQ(longPresses, 0);
}

// The 1 s lock runs out during the 1.5 s in which the button is inactive. The button is given back
// only when it becomes active again, so the flag still reads false just before that.
TEST_F(ButtonExtensionTest, ALockRunsOnWhileTheButtonIsHidden) {
  Vantic::ButtonLock::Lock(button, 1.0f);
  button->gameObject()->SetActive(false);
  app.RunFor(1.5f, kFrame);
  EXPECT_FALSE(button->interactable());
  button->gameObject()->SetActive(true);  // comes back after the lock ran out
  EXPECT_TRUE(button->interactable());
}

// WaitButton only ends the wait and does not start the lock, so the test switches the button off
// itself. The checks at about 0.4 s and 0.6 s lie on either side of the 0.5 s wait.
TEST_F(ButtonExtensionTest, WaitButtonGivesTheButtonBackAfterTheWait) {
  button->SetInteractable(false);
  button->StartCoroutine(Vantic::ButtonExtension::WaitButton(button, 0.5f));
  app.RunFor(0.4f, kFrame);
  EXPECT_FALSE(button->interactable());
  app.RunFor(0.2f, kFrame);
  EXPECT_TRUE(button->interactable());
}

}  // namespace
