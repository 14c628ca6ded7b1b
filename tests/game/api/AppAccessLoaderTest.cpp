/*
 * Checks the loading overlay by reading back the pixels it darkens. The fixture starts the
 * platform, an app and the render system in that order, fills a canvas with white and creates the
 * loader last, so a darker pixel can be put down to the overlay. Each brightness reading first
 * steps the app, so a Show or Hide made just before is already drawn. The test then nests Show and
 * Hide calls to pin down how they are counted.
 */
#include <gtest/gtest.h>

#include <memory>

#include <SDL.h>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/api/AppAccessLoader.h"

namespace {

// The overlay drawn by the software renderer over a white screen.
class AppAccessLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(engine::Platform::Init(engine::PlatformOptions{true}));
    app = std::make_unique<engine::App>();
    rs = engine::RenderSystem::Install(engine::DisplayOptions{});
    ASSERT_NE(rs, nullptr);
    auto* screen = engine::GameObject::Create("Screen");
    screen->AddComponent<engine::RectTransform>();
    screen->AddComponent<engine::CanvasScaler>();
    auto* white = engine::GameObject::Create("White", screen->AddComponent<engine::Canvas>()->transform());
    auto* rt = white->AddComponent<engine::RectTransform>();
    // Anchors on opposite corners with a zero size delta stretch the image over its whole parent,
    // so corner pixels start out white too.
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    white->AddComponent<engine::Image>()->SetColor({1, 1, 1, 1});
    loader = AppAccessLoader::Create();
  }
  void TearDown() override { app.reset(); }

  // Brightness (0..255) of a screen pixel, counted from the bottom-left.
  int Brightness(int x, int y) {
    app->Step(1 / 60.0f);
    rs->renderer().Flush();
    SDL_Surface* s = rs->display().surface();
    // Surface rows run from the top down, so y is flipped: with a height of 100, y = 10 reads row
    // 89.
    int row = s->h - 1 - y;
    uint32_t v = *reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + row * s->pitch + x * 4);
    uint8_t r, g, b, a;
    SDL_GetRGBA(v, s->format, &r, &g, &b, &a);
    return (r + g + b) / 3;
  }
  int W() const { return rs->display().surface()->w; }
  int H() const { return rs->display().surface()->h; }

  std::unique_ptr<engine::App> app;
  engine::RenderSystem* rs = nullptr;
  AppAccessLoader* loader = nullptr;
};

TEST_F(AppAccessLoaderTest, DimsTheScreenWhileShownAndSpins) {
  EXPECT_FALSE(loader->IsShowing());
  EXPECT_GT(Brightness(10, 10), 250) << "hidden at start";

  loader->Show();
  EXPECT_TRUE(loader->IsShowing());
  EXPECT_LT(Brightness(10, 10), 160) << "the whole screen is dimmed";
  EXPECT_LT(Brightness(W() - 10, H() - 10), 160);

  // The indicator turns on real time.
  float before = loader->indicator->localEulerAngles().z;
  for (int i = 0; i < 10; ++i) app->Step(1 / 60.0f);
  EXPECT_NE(loader->indicator->localEulerAngles().z, before);

  // Two calls at once: the overlay stays until the last one ends.
  loader->Show();
  // Two Shows are open by now, counting the one at the top of the test, so this Hide leaves one.
  loader->Hide();
  EXPECT_TRUE(loader->IsShowing());
  loader->Hide();
  EXPECT_FALSE(loader->IsShowing());
  EXPECT_GT(Brightness(10, 10), 250);
  // Were the count to drop to -1 here, the next Show would only bring it back to 0 and the overlay
  // would stay hidden.
  loader->Hide();  // an extra hide is harmless
  loader->Show();
  EXPECT_TRUE(loader->IsShowing());
}

}  // namespace
