/*
 * Drives a button and a slider with a scripted pointer and checks the state, tint and value they
 * settle on. The fixture gives the button a colour for each tested state and a 0.1 s fade, while
 * the slider test builds its own control. Pointer actions and interactability changes are followed
 * by stepped frames before they are checked, whereas a value set on the slider in code is read
 * back at once.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"

using namespace engine;
using engine::testing::UiTestScene;

namespace {

void ExpectColor(Color actual, Color expected) {
  EXPECT_NEAR(actual.r, expected.r, 1e-4f);
  EXPECT_NEAR(actual.g, expected.g, 1e-4f);
  EXPECT_NEAR(actual.b, expected.b, 1e-4f);
  EXPECT_NEAR(actual.a, expected.a, 1e-4f);
}

class SelectableTest : public UiTestScene {
 protected:
  void SetUp() override {
    UiTestScene::SetUp();
    button = MakeButton("Button", nullptr, {0, 0}, {200, 100});
    ColorBlock colors;
    colors.normalColor = {1, 1, 1, 1};
    colors.highlightedColor = {0.9f, 0.9f, 0.9f, 1};
    colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
    // Disabled shares its grey with pressed, so only the alpha of 0.5 tells the two apart.
    colors.disabledColor = {0.5f, 0.5f, 0.5f, 0.5f};
    colors.fadeDuration = 0.1f;
    button->SetColors(colors);
    graphic = button->targetGraphic();
  }
  // Runs 0.2 s, twice fadeDuration, so a fade started just before has ended. A fadeDuration longer
  // than this would leave the checks reading a half-faded tint.
  void Settle() { app.RunFor(0.2f); }
  Button* button = nullptr;
  Graphic* graphic = nullptr;
};

TEST_F(SelectableTest, TintFollowsHoverPressReleaseAndDisable) {
  ASSERT_EQ(graphic, button->gameObject()->GetComponent<Image>());
  Settle();
  EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Normal);
  ExpectColor(graphic->tintColor(), Color{1, 1, 1, 1});

  pointer->MoveTo(At({0, 0}), false);  // the mouse hovers
  app.Step(1 / 60.0f);
  EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Highlighted);
  // With the frame before, at most about 0.067 s of the 0.1 s fade has passed, so red must still
  // lie between 1 and 0.9.
  app.Step(0.05f);
  float mid = graphic->tintColor().r;
  EXPECT_GT(mid, 0.9f);  // cross-fading, not jumped
  EXPECT_LT(mid, 1.0f);
  Settle();
  EXPECT_NEAR(graphic->tintColor().r, 0.9f, 1e-4f);

  pointer->Press(At({0, 0}), false);
  Settle();
  EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Pressed);
  EXPECT_NEAR(graphic->tintColor().r, 0.5f, 1e-4f);

  pointer->Release(At({0, 0}), false);
  Settle();
  EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Highlighted);

  pointer->MoveTo(At({500, 300}), false);
  Settle();
  ExpectColor(graphic->tintColor(), Color{1, 1, 1, 1});

  button->SetInteractable(false);
  Settle();
  EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Disabled);
  ExpectColor(graphic->tintColor(), Color{0.5f, 0.5f, 0.5f, 0.5f});
  // The tint multiplies the colour the code chose; neither overwrites the other.
  EXPECT_EQ(graphic->color(), Color::white());
}

TEST_F(SelectableTest, GroupSwitchingInteractionOffShowsDisabledWithoutTouchingTheControl) {
  auto* group = button->gameObject()->AddComponent<CanvasGroup>();
  group->SetInteractable(false);
  Settle();
  // The button's own flag stays true; IsInteractable() also takes in the group, and the displayed
  // state follows that.
  EXPECT_TRUE(button->interactable());
  EXPECT_FALSE(button->IsInteractable());
  EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Disabled);
  group->SetInteractable(true);
  Settle();
  EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Normal);
}

TEST_F(SelectableTest, SliderFollowsThePointerWithinItsRangeAndSnaps) {
  auto* area = MakeRect("Slider", nullptr, {0, -200}, {400, 40});
  auto* slider = area->gameObject()->AddComponent<Slider>();
  auto* fillArea = MakeRect("FillArea", area, {}, {0, 0});
  fillArea->SetAnchors({0, 0}, {1, 1});
  auto* fill = MakeImage("Fill", fillArea, {}, {0, 0})->rectTransform();
  slider->SetFillRect(fill);
  slider->SetMinValue(0);
  slider->SetMaxValue(10);
  float notified = -1;
  slider->onValueChanged().AddListener([&notified](float v) { notified = v; });
  MakeImage("Hit", area, {}, {400, 40});  // something to press on

  // The slider is 400 wide around x = 0, from -200 to 200, so x = 100 lies 300 / 400 = 0.75 along:
  // value 7.5 of 10 and a fill 300 wide.
  pointer->Press(At({100, -200}));  // three quarters along
  app.Step(1 / 60.0f);
  EXPECT_NEAR(slider->value(), 7.5f, 1e-4f);
  EXPECT_NEAR(notified, 7.5f, 1e-4f);
  EXPECT_NEAR(fill->rect().width, 300.0f, 1e-3f);
  pointer->MoveTo(At({900, -200}));  // beyond the end clamps
  app.Step(1 / 60.0f);
  EXPECT_FLOAT_EQ(slider->value(), 10.0f);
  pointer->Release(At({900, -200}));
  app.Step(1 / 60.0f);

  slider->SetWholeNumbers(true);
  // 3.4 snaps to 3 because whole numbers are on. The listener still holds 10 from the clamped
  // drag, which shows that this setter did not call it.
  slider->SetValueWithoutNotify(3.4f);
  EXPECT_FLOAT_EQ(slider->value(), 3.0f);
  EXPECT_FLOAT_EQ(notified, 10.0f);
}

}  // namespace
