#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/CanvasScaler.h"

using namespace engine;
using engine::testing::UiTestScene;

namespace {

class RectTransformTest : public UiTestScene {};

TEST_F(RectTransformTest, CanvasCoversTheScreenInReferenceUnits) {
  auto* rt = canvas->rectTransform();
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
  EXPECT_EQ(rt->rect().size(), (Vector2{1334, 750}));
  auto c = rt->GetWorldCorners();
  EXPECT_EQ(c[0].xy(), (Vector2{0, 0}));
  EXPECT_EQ(c[2].xy(), (Vector2{1334, 750}));
}

TEST_F(RectTransformTest, ScalerMatchesWidthHeightOrBlendOnALogScale) {
  auto* scaler = canvas->gameObject()->GetComponent<CanvasScaler>();
  // A 2668 x 750 screen is twice as wide: width match doubles, height match keeps 1, half way is sqrt 2.
  EXPECT_FLOAT_EQ(scaler->ComputeScaleFactor({2668, 750}), 2.0f);
  scaler->SetMatchWidthOrHeight(1);
  EXPECT_FLOAT_EQ(scaler->ComputeScaleFactor({2668, 750}), 1.0f);
  scaler->SetMatchWidthOrHeight(0.5f);
  EXPECT_NEAR(scaler->ComputeScaleFactor({2668, 750}), 1.41421356f, 1e-5f);
  // A degenerate reference (from a bad safe area) falls back to 1 instead of dividing by zero.
  scaler->SetReferenceResolution({0, 750});
  EXPECT_FLOAT_EQ(scaler->ComputeScaleFactor({2668, 750}), 1.0f);
}

TEST_F(RectTransformTest, AnchoredPositionAndStretchFollowTheParent) {
  auto* panel = MakeRect("Panel", nullptr, {0, 0}, {400, 200});
  // Top-left corner child, pivot at its own top-left, 10 in and 10 down.
  auto* corner = MakeRect("Corner", panel, {}, {50, 20});
  corner->SetAnchors({0, 1}, {0, 1});
  corner->SetPivot({0, 1});
  corner->SetAnchoredPosition({10, -10});
  // Full-stretch child with 5 units of margin.
  auto* fill = MakeRect("Fill", panel, {}, {-10, -10});
  fill->SetAnchors({0, 0}, {1, 1});
  fill->SetAnchoredPosition({0, 0});
  auto* inner = MakeRect("Inner", fill, {}, {10, 10});
  inner->SetAnchors({1, 0}, {1, 0});
  inner->SetAnchoredPosition({-5, 5});

  EXPECT_EQ(corner->localPosition().xy(), (Vector2{-190, 90}));
  EXPECT_EQ(fill->rect().size(), (Vector2{390, 190}));
  EXPECT_EQ(inner->localPosition().xy(), (Vector2{190, -90}));

  panel->SetSizeDelta({600, 300});
  // Anchored positions hold; local positions and stretched sizes follow.
  EXPECT_EQ(corner->anchoredPosition(), (Vector2{10, -10}));
  EXPECT_EQ(corner->localPosition().xy(), (Vector2{-290, 140}));
  EXPECT_EQ(fill->rect().size(), (Vector2{590, 290}));
  EXPECT_EQ(inner->anchoredPosition(), (Vector2{-5, 5}));
  EXPECT_EQ(inner->localPosition().xy(), (Vector2{290, -140}));

  // Setting the local position directly moves the anchored position with it.
  corner->SetLocalPosition({0, 0, 0});
  EXPECT_EQ(corner->anchoredPosition(), (Vector2{300, -150}));
}

TEST_F(RectTransformTest, HitTestSurvivesAFlattenedZScaleAndRotation) {
  auto* panel = MakeRect("Panel", nullptr, {100, 0}, {200, 100});
  // A dialog's scale tween sets z to 0: the 4x4 matrix is singular but the panel is on screen.
  panel->SetLocalScale({0.5f, 0.5f, 0});
  EXPECT_TRUE(panel->ContainsWorldPoint(UiTestScene::At({100 + 45, 20})));
  EXPECT_FALSE(panel->ContainsWorldPoint(UiTestScene::At({100 + 55, 20})));
  panel->SetLocalScale({1, 1, 1});
  panel->SetLocalEulerAngles({0, 0, 90});
  // Turned a quarter: 100 wide and 200 tall on screen.
  EXPECT_TRUE(panel->ContainsWorldPoint(UiTestScene::At({100, 90})));
  EXPECT_FALSE(panel->ContainsWorldPoint(UiTestScene::At({100 + 60, 0})));
}

}  // namespace
