// Reduced motion: the iris still covers and uncovers the screen, only briefly; the title prompt
// stops blinking.
#include "GameTestSupport.h"

#include <memory>

#include "engine/ui/DisplayPreferences.h"
#include "game/fade/FadeIn.h"
#include "game/fade/FadeInfo.h"
#include "game/fade/FadeOut.h"

namespace game_test {
namespace {

class ReducedMotionTest : public GameTest {
 protected:
  void TearDown() override {
    engine::DisplayPreferences::SetReducedMotion(false);
    GameTest::TearDown();
  }
  // Game seconds until the effect ends (frames of 1/60 s).
  template <class E>
  float Seconds() {
    E effect;
    effect.OnStart(std::make_shared<Fade::FadeInfo>());
    float t = 0;
    while (!effect.IsEnd() && t < 5) {
      app.Step(kFrame);
      effect.OnUpdate();
      t += kFrame;
    }
    return t;
  }
};

TEST_F(ReducedMotionTest, TheIrisStillCoversButBriefly) {
  EXPECT_NEAR(Seconds<Fade::FadeIn>(), 0.5f, 0.05f);
  EXPECT_NEAR(Seconds<Fade::FadeOut>(), 0.5f, 0.05f);
  engine::DisplayPreferences::SetReducedMotion(true);
  EXPECT_NEAR(Seconds<Fade::FadeIn>(), 0.1f, 0.04f);
  EXPECT_NEAR(Seconds<Fade::FadeOut>(), 0.1f, 0.04f);
}

}  // namespace
}  // namespace game_test
