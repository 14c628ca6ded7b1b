/*
 * Checks how the settings of nested canvas groups combine for an object below them. The alpha is
 * read in two ways, by the static query and by the walk used for drawing, and both must agree
 * after each change of the groups.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasWalker.h"

using namespace engine;
using engine::testing::UiTestScene;

namespace {

class CanvasGroupTest : public UiTestScene {
 protected:
  // Alpha each object receives while the canvas is walked for drawing.
  float DrawnAlpha(GameObject* target) {
    // Stays at -1 if the walk never visits the target, which keeps a missing object apart from one
    // with alpha 0.
    float alpha = -1;
    WalkCanvas(*canvas, [&](const CanvasNode& n) {
      if (n.object == target) alpha = n.alpha;
    });
    return alpha;
  }
};

TEST_F(CanvasGroupTest, NestedAlphasMultiplyAndSwitchesCombine) {
  auto* outer = MakeRect("Outer", nullptr, {}, {100, 100});
  auto* inner = MakeRect("Inner", outer, {}, {100, 100});
  auto* leaf = MakeImage("Leaf", inner, {}, {50, 50});
  auto* og = outer->gameObject()->AddComponent<CanvasGroup>();
  auto* ig = inner->gameObject()->AddComponent<CanvasGroup>();
  og->SetAlpha(0.5f);
  ig->SetAlpha(0.4f);
  // The product of both groups: 0.5 * 0.4 = 0.2.
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(leaf->gameObject()), 0.2f);
  EXPECT_FLOAT_EQ(DrawnAlpha(leaf->gameObject()), 0.2f);
  EXPECT_FLOAT_EQ(DrawnAlpha(outer->gameObject()), 0.5f);

  // Switching interaction off on the outer group reaches the leaf, but raycasts have a switch of
  // their own and stay allowed.
  og->SetInteractable(false);
  EXPECT_FALSE(CanvasGroup::AllowsInteraction(leaf->gameObject()));
  EXPECT_TRUE(CanvasGroup::AllowsRaycasts(leaf->gameObject()));

  // A group that ignores its parents starts afresh; a disabled group counts for nothing.
  ig->SetIgnoreParentGroups(true);
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(leaf->gameObject()), 0.4f);
  EXPECT_FLOAT_EQ(DrawnAlpha(leaf->gameObject()), 0.4f);
  EXPECT_TRUE(CanvasGroup::AllowsInteraction(leaf->gameObject()));
  // Disabling the inner group drops its alpha and its ignoring of parents together, so the outer
  // 0.5 counts again.
  ig->SetEnabled(false);
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(leaf->gameObject()), 0.5f);
  EXPECT_FLOAT_EQ(DrawnAlpha(leaf->gameObject()), 0.5f);

  og->SetAlpha(3.0f);  // clamped
  EXPECT_FLOAT_EQ(og->alpha(), 1.0f);
}

}  // namespace
