// Showing and hiding with the scale animation, the shared background across nested dialogs,
// dialogs without a background.
#include "DialogFixture.h"

#include "engine/ui/Button.h"

namespace dialog_test {
namespace {

TEST_F(DialogTest, StartsHiddenThenShowsAndHidesWithTheScaleAnimation) {
  EXPECT_FLOAT_EQ(a->dialogBackGround->localScale().x, 0.01f);
  EXPECT_FLOAT_EQ(a->canvasGroup->alpha(), 0.0f);
  EXPECT_FALSE(a->canvasGroup->blocksRaycasts());
  EXPECT_FALSE(a->IsHide());  // the creation hide is still running
  Settle();
  EXPECT_TRUE(a->IsHide());
  EXPECT_EQ(a->hidden, 1);
  EXPECT_FALSE(bg->activeSelf());

  EXPECT_TRUE(a->Show());
  EXPECT_TRUE(a->IsShow());
  EXPECT_FALSE(a->IsHide());
  EXPECT_FLOAT_EQ(a->canvasGroup->alpha(), 1.0f);
  EXPECT_TRUE(a->canvasGroup->blocksRaycasts());
  EXPECT_TRUE(bg->activeSelf());
  app.RunFor(0.1f, kFrame);
  float half = a->dialogBackGround->localScale().x;
  EXPECT_GT(half, 0.01f);
  EXPECT_LT(half, 0.5f);  // ease-in: slow at first
  Settle();
  EXPECT_FLOAT_EQ(a->dialogBackGround->localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(a->dialogBackGround->localScale().y, 1.0f);
  EXPECT_FLOAT_EQ(a->dialogBackGround->localScale().z, 1.0f);  // depth kept: the panel stays hit-testable

  a->Hide();
  app.RunFor(0.1f, kFrame);
  EXPECT_TRUE(a->IsShow());
  EXPECT_TRUE(a->canvasGroup->blocksRaycasts());  // still takes touches while it shrinks
  Settle();
  EXPECT_FALSE(a->IsShow());
  EXPECT_TRUE(a->IsHide());
  EXPECT_FLOAT_EQ(a->canvasGroup->alpha(), 0.0f);
  EXPECT_FALSE(a->canvasGroup->blocksRaycasts());
  EXPECT_FALSE(bg->activeSelf());
  EXPECT_EQ(a->hidden, 2);
}

TEST_F(DialogTest, NestedDialogsPutTheBackgroundBetweenThemAndRestoreIt) {
  Settle();
  ASSERT_EQ(Index(bg), 0);  // the creation hides leave it first
  ASSERT_LT(Index(a), Index(b));
  a->Show();
  EXPECT_EQ(Index(bg) + 1, Index(a));
  b->Show();
  Settle();
  EXPECT_EQ(Index(a) + 1, Index(bg));
  EXPECT_EQ(Index(bg) + 1, Index(b));
  EXPECT_TRUE(manager().IsShow());

  b->Hide();
  Settle();
  EXPECT_EQ(Index(bg) + 1, Index(a));  // back behind the first dialog...
  EXPECT_TRUE(bg->activeSelf());       // ...and still on, since it is shown
  EXPECT_EQ(manager().CurrentShowDialog(), static_cast<Vantic::Dialog::IDialog*>(a));

  a->Hide();
  Settle();
  EXPECT_EQ(Index(bg), 0);
  EXPECT_FALSE(bg->activeSelf());
  EXPECT_FALSE(manager().IsShow());
}

TEST_F(DialogTest, BackgroundBehindADialogInFrontOfItStillLandsRightBeforeIt) {
  Settle();
  bg->transform()->SetAsLastSibling();
  int saved = Index(bg);
  b->Show();
  EXPECT_EQ(Index(bg) + 1, Index(b));
  b->Hide();
  Settle();
  EXPECT_EQ(Index(bg), saved);
}

TEST_F(DialogTest, ADialogWithoutBackgroundShowsButDoesNotCountAsShown) {
  Settle();
  EXPECT_EQ(loose->Background(), nullptr);
  EXPECT_FALSE(loose->Show());
  EXPECT_FLOAT_EQ(loose->canvasGroup->alpha(), 1.0f);
  EXPECT_TRUE(loose->canvasGroup->blocksRaycasts());
  Settle();
  EXPECT_FLOAT_EQ(loose->dialogBackGround->localScale().x, 1.0f);
  EXPECT_FALSE(loose->IsShow());
  EXPECT_FALSE(manager().IsShow());
  EXPECT_FALSE(bg->activeSelf());
  loose->Hide();
  Settle();
  EXPECT_TRUE(loose->IsHide());
  EXPECT_FLOAT_EQ(loose->canvasGroup->alpha(), 0.0f);
}

TEST_F(DialogTest, HidingAHiddenDialogRunsTheCompletionAgain) {
  Settle();
  bg->transform()->SetAsLastSibling();
  a->Hide();
  Settle();
  EXPECT_EQ(a->hidden, 2);
  EXPECT_EQ(Index(bg), 0);  // put back to the saved place (the start value)
}

TEST_F(DialogTest, ShowDuringTheCreationHideStaysShown) {
  // A screen may show a dialog in its own first frame, while the creation hide still runs.
  EXPECT_TRUE(a->Show());
  Settle();
  EXPECT_TRUE(a->IsShow());
  EXPECT_FLOAT_EQ(a->canvasGroup->alpha(), 1.0f);
  EXPECT_FLOAT_EQ(a->dialogBackGround->localScale().x, 1.0f);
  EXPECT_TRUE(bg->activeSelf());
  EXPECT_EQ(a->hidden, 0);  // the cancelled hide never finished
}

TEST_F(DialogTest, ControlsIgnoreClicksFromTheStartOfAHideUntilTheNextShow) {
  auto* button = engine::GameObject::Create("Button", a->dialogBackGround.Get())->AddComponent<engine::Button>();
  int clicks = 0;
  button->onClick().AddListener([&] { ++clicks; });
  Settle();
  a->Show();
  Settle();
  button->Press();
  EXPECT_EQ(clicks, 1);
  a->Hide();
  button->Press();  // a double tap: the second lands while the dialog shrinks
  app.RunFor(0.1f, kFrame);
  button->Press();
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(a->canvasGroup->blocksRaycasts());  // the touch is still taken, not passed through
  a->Show();  // shown again, even before the hide finished
  button->Press();
  EXPECT_EQ(clicks, 2);
}

TEST_F(DialogTest, ShowingAgainWhileHidingKeepsTheBackgroundOrder) {
  Settle();
  a->Show();
  b->Show();
  Settle();
  b->Hide();
  app.RunFor(0.1f, kFrame);
  b->Show();  // back before the hide finished
  Settle();
  b->Hide();
  Settle();
  EXPECT_EQ(Index(bg) + 1, Index(a));
  EXPECT_TRUE(bg->activeSelf());
}

}  // namespace
}  // namespace dialog_test
