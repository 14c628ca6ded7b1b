#include <SDL.h>

#include <gtest/gtest.h>

#include <cmath>

#include "UiTestScene.h"
#include "engine/input/Input.h"
#include "engine/platform/PlatformEvents.h"
#include "engine/ui/InputPointerSource.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;
using engine::testing::UiTestScene;

namespace {

// A 300 x 300 viewport over a 300 x 1200 content whose top starts at the viewport's top.
class ScrollRectTest : public UiTestScene {
 protected:
  void SetUp() override {
    UiTestScene::SetUp();
    auto* view = MakeImage("View", nullptr, {0, 0}, {300, 300});
    view->gameObject()->AddComponent<RectMask2D>();
    scroll = view->gameObject()->AddComponent<ScrollRect>();
    content = MakeRect("Content", view->transform(), {}, {300, 1200});
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 1200});
    content->SetAnchoredPosition({0, 0});
    scroll->SetContent(content);
    scroll->SetHorizontal(false);
    app.Step(1 / 60.0f);
  }
  // Drags from the centre by `dy` in `steps` frames of 1/60 s, then lets go.
  void Fling(float dy, int steps) {
    pointer->Press(At({0, 0}));
    app.Step(1 / 60.0f);
    for (int i = 1; i <= steps; ++i) {
      pointer->MoveTo(At({0, dy * static_cast<float>(i) / static_cast<float>(steps)}));
      app.Step(1 / 60.0f);
    }
    pointer->Release(At({0, dy}));
    app.Step(1 / 60.0f);
  }
  float Y() const { return content->anchoredPosition().y; }

  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
};

TEST_F(ScrollRectTest, ReleasedFlingCoastsSlowsAndStops) {
  Fling(200, 5);  // upwards: later items come into view
  float atRelease = Y();
  EXPECT_GT(scroll->velocity().y, 1000.0f);
  app.RunFor(0.25f);
  float coasted = Y();
  EXPECT_GT(coasted, atRelease + 50);
  // The content slows (by the deceleration rate per second) and comes to rest, at the latest
  // against the far edge, where the spring takes over.
  EXPECT_TRUE(app.RunUntil([this] { return scroll->velocity() == Vector2{}; }, 10.0f));
  float rest = Y();
  app.RunFor(0.5f);
  EXPECT_FLOAT_EQ(Y(), rest);
  EXPECT_GT(rest, coasted);
  EXPECT_LE(rest, 900.0f + 0.01f);
}

TEST_F(ScrollRectTest, OverscrollFollowsLessThanTheFingerAndSpringsBack) {
  Fling(-150, 3);  // pull down past the top edge
  float pulled = Y();
  EXPECT_LT(pulled, 0.0f);
  EXPECT_GT(pulled, -150.0f);  // rubber band: the content lags the finger past the edge
  app.RunFor(1.0f);
  EXPECT_NEAR(Y(), 0.0f, 0.01f);
  EXPECT_EQ(scroll->velocity(), Vector2{});
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f);  // at the top
}

TEST_F(ScrollRectTest, ClampedNeverPassesTheEdgeAndNormalisedPositionMovesTheContent) {
  scroll->SetMovementType(ScrollRect::MovementType::Clamped);
  Fling(-150, 3);
  EXPECT_FLOAT_EQ(Y(), 0.0f);
  scroll->SetVerticalNormalizedPosition(0.0f);  // the bottom: 1200 - 300 scrolled
  EXPECT_NEAR(Y(), 900.0f, 0.02f);
  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(Y(), 450.0f, 0.02f);
  scroll->SetVelocity({0, 500});
  scroll->StopMovement();
  app.Step(1 / 60.0f);
  EXPECT_NEAR(Y(), 450.0f, 0.02f);
}

TEST_F(ScrollRectTest, MouseWheelScrollsTheListUnderThePointer) {
  EventSystem::Instance().SetPointerSource(std::make_unique<InputPointerSource>());
  Input::Scripted().MoveMouse(At({0, 0}));
  app.Step(1 / 60.0f);
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = -2;  // two notches towards the player: later items come up
  PlatformEvents::Events().Invoke(wheel);
  app.Step(1 / 60.0f);
  EXPECT_FLOAT_EQ(Y(), 60.0f);
  // Outside the list the wheel does nothing.
  Input::Scripted().MoveMouse(At({500, 300}));
  app.Step(1 / 60.0f);
  PlatformEvents::Events().Invoke(wheel);
  app.Step(1 / 60.0f);
  EXPECT_FLOAT_EQ(Y(), 60.0f);
}

}  // namespace
