#include <SDL.h>

#include <gtest/gtest.h>

#include "RenderTestFixture.h"
#include "engine/render/Display.h"
#include "engine/render/Screen.h"

namespace engine::test {
namespace {

// A window on SDL's dummy video driver: no display needed, letterboxing works as on a desktop.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Platform::Init(PlatformOptions{true}));
    DisplayOptions o;
    o.headless = false;
    display = Display::Open(o);
    ASSERT_TRUE(display);
    ASSERT_NE(display->window(), nullptr);
  }
  std::unique_ptr<Display> display;
};

TEST_F(WindowTest, LetterboxKeepsTheDesignResolutionAndMapsWindowPixels) {
  struct Case {
    int w, h;          // window size
    float wx, wy;      // window pixel (top-left origin)
    Vector2 expected;  // screen point (bottom-left origin)
  };
  const Case cases[] = {
      {1334, 750, 0, 750, {0, 0}},
      {2668, 750, 667 + 10, 740, {10, 10}},     // wide window: bars left and right
      {1334, 1500, 100, 375, {100, 750}},       // tall window: bars above and below
      {2668, 1500, 1334, 750, {667, 375}},      // twice the size: centre maps to centre
      {2668, 1500, 2668 - 2, 1500 - 2, {1333, 1}},
  };
  for (const Case& c : cases) {
    SDL_SetWindowSize(display->window(), c.w, c.h);
    Vector2 p = display->WindowToScreen(c.wx, c.wy);
    EXPECT_NEAR(p.x, c.expected.x, 1.0f) << c.w << "x" << c.h;
    EXPECT_NEAR(p.y, c.expected.y, 1.0f) << c.w << "x" << c.h;
    EXPECT_EQ(display->width(), 1334);
    EXPECT_EQ(display->height(), 750);
  }
}

TEST_F(RenderTest, ResizingTheHeadlessScreenAndTheSafeArea) {
  Screen::SetResolution(1000, 750);  // a 4:3 screen
  EXPECT_EQ(Screen::width(), 1000);
  EXPECT_EQ(rs->display().surface()->w, 1000);
  renderer().Clear(Color::white());
  EXPECT_EQ(Pixel(999, 749).r, 255);
  EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 1000, 750));
  Screen::SetSimulatedSafeArea({88, 44, 0, 21});
  EXPECT_EQ(Screen::safeArea(), Rect(88, 21, 1000 - 88 - 44, 750 - 21));
  Screen::SetSimulatedSafeArea({800, 800, 0, 0});  // insets wider than the screen leave nothing
  EXPECT_TRUE(Screen::safeArea().empty());
  Screen::ClearSimulatedSafeArea();
  EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 1000, 750));
}

TEST(ScreenWithoutDisplay, ReportsTheAssumedSize) {
  App app;
  EXPECT_EQ(Screen::width(), 1334);
  Screen::SetResolution(800, 600);
  EXPECT_EQ(Screen::height(), 600);
  Screen::SetResolution(0, 600);  // refused
  EXPECT_EQ(Screen::width(), 800);
  Screen::SetResolution(1334, 750);
}

}  // namespace
}  // namespace engine::test
