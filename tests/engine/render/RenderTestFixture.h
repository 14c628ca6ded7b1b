#pragma once
// A headless app with a software-rendered 1334 x 750 surface, and pixel read-back helpers.
#include <SDL.h>

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"

namespace engine::test {

struct Rgba {
  int r, g, b, a;
};

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Platform::Init(PlatformOptions{true}));
    app = std::make_unique<App>();
    rs = RenderSystem::Install(DisplayOptions{});
    ASSERT_NE(rs, nullptr);
  }
  void TearDown() override { app.reset(); }

  Renderer& renderer() { return rs->renderer(); }

  /// Pixel at screen coordinates (bottom-left origin) of the headless surface (queued draws land first).
  Rgba Pixel(int x, int y) {
    rs->renderer().Flush();
    SDL_Surface* s = rs->display().surface();
    int row = s->h - 1 - y;
    uint32_t v = *reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + row * s->pitch + x * 4);
    uint8_t r, g, b, a;
    SDL_GetRGBA(v, s->format, &r, &g, &b, &a);
    return {r, g, b, a};
  }

  std::unique_ptr<App> app;
  RenderSystem* rs = nullptr;
};

}  // namespace engine::test
