/*
 * Plays clips on an Animator by trigger name and reads the pose from the transform, the image
 * colour and the group alpha; the last test checks the UI tween helpers in the same scene. Bind
 * ties a trigger to a clip, while SetTrigger only raises a flag that the next frame consumes. A
 * frame must therefore run before a newly triggered clip can show.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"

using namespace engine;
using engine::testing::UiTestScene;

namespace {

class AnimatorTest : public UiTestScene {};

TEST_F(AnimatorTest, TriggerPlaysItsClipOnceAndHoldsTheLastPose) {
  auto* img = MakeImage("Dewlet", nullptr, {0, 0}, {100, 100});
  auto* anim = img->gameObject()->AddComponent<Animator>();
  anim->Bind("DisappearRotate", "spin-and-shrink");
  anim->SetTrigger("DisappearRotate");
  EXPECT_TRUE(anim->IsTriggerSet("DisappearRotate"));
  app.Step(1 / 60.0f);
  EXPECT_FALSE(anim->IsTriggerSet("DisappearRotate"));  // consumed
  EXPECT_EQ(anim->currentClip(), "spin-and-shrink");
  app.RunFor(0.3f);
  EXPECT_GT(img->transform()->localEulerAngles().z, 0.0f);
  EXPECT_LT(img->transform()->localScale().x, 1.0f);
  // Brings the total to about 1.3 s, past the clip's end, so what remains is the held last pose:
  // scale 0 and alpha 0.
  app.RunFor(1.0f);
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_NEAR(img->transform()->localScale().x, 0.0f, 1e-4f);
  EXPECT_NEAR(img->color().a, 0.0f, 1e-4f);

  // Restores the scale and alpha from before the clip at once, with no frame in between.
  anim->Rebind();
  EXPECT_FLOAT_EQ(img->transform()->localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(img->color().a, 1.0f);
}

TEST_F(AnimatorTest, LoopingFlashRunsUntilReplacedAndResetTriggerCancels) {
  auto* rt = MakeRect("Alert", nullptr, {0, 0}, {100, 100});
  auto* group = rt->gameObject()->AddComponent<CanvasGroup>();
  auto* anim = rt->gameObject()->AddComponent<Animator>();
  anim->Bind("StartAlert", "flash");
  anim->Bind("EndAlert", "rest");
  anim->SetTrigger("StartAlert");
  app.RunFor(0.3f);  // half a blink
  EXPECT_LT(group->alpha(), 0.5f);
  // Half a blink takes 0.3 s, so 3.3 s covers more than five blinks; a clip that did not loop
  // would have stopped.
  app.RunFor(3.0f);
  EXPECT_TRUE(anim->isPlaying());
  anim->SetTrigger("EndAlert");
  app.Step(1 / 60.0f);
  EXPECT_FLOAT_EQ(group->alpha(), 1.0f);

  anim->SetTrigger("StartAlert");
  // Cancelled before any frame could consume it, so "rest" stays the current clip. Otherwise the
  // alpha would be below 0.5 after 0.3 s, as above.
  anim->ResetTrigger("StartAlert");
  app.RunFor(0.3f);
  EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
  EXPECT_EQ(anim->currentClip(), "rest");
}

TEST_F(AnimatorTest, UiTweensReachTheirTargetsAndDieWithThem) {
  auto* img = MakeImage("Timer", nullptr, {0, 0}, {100, 100});
  img->SetType(Image::Type::Filled);
  DOFillAmount(img, 0.25f, 0.5f);
  DOFade(img, 0.0f, 0.5f);
  DOAnchorPos(img->rectTransform(), {50, 60}, 0.5f);
  DOSizeDelta(img->rectTransform(), {10, 20}, 0.5f);
  app.RunFor(0.6f);
  EXPECT_FLOAT_EQ(img->fillAmount(), 0.25f);
  EXPECT_FLOAT_EQ(img->color().a, 0.0f);
  EXPECT_EQ(img->rectTransform()->anchoredPosition(), (Vector2{50, 60}));
  EXPECT_EQ(img->rectTransform()->sizeDelta(), (Vector2{10, 20}));

  DOFillAmount(img, 1.0f, 5.0f);
  app.Step(1 / 60.0f);
  // The four tweens of 0.5 s ended during the 0.6 s run, so only the new one is counted.
  EXPECT_EQ(Tween::TotalActive(), 1);
  Object::Destroy(img->gameObject());
  // Destroy, unlike DestroyImmediate, does not act on the spot, so two frames are allowed for the
  // object to go and its tween to follow. The tween lasts 5 s and cannot have ended by itself.
  app.Step(1 / 60.0f);
  app.Step(1 / 60.0f);
  EXPECT_EQ(Tween::TotalActive(), 0);
}

}  // namespace
