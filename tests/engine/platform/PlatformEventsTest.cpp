/*
 * Feeds hand-made SDL events to the event pump and checks what comes out: pause notices to
 * behaviours, a quit request on the app, and a copy of each event to registered listeners. No real
 * window is involved, since the events go straight into Dispatch.
 */
#include <SDL.h>

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/platform/PlatformEvents.h"

namespace {

struct PauseProbe : engine::Behaviour {
  std::vector<bool> seen;
  void OnApplicationPause(bool p) override { seen.push_back(p); }
};

SDL_Event Window(Uint8 what) {
  // Zero-initialised, so the fields that are not set hold no stray values.
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

SDL_Event Of(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

TEST(PlatformEventsTest, WindowAndAppEventsPauseResumeAndQuit) {
  engine::App app;
  auto& pump = engine::PlatformEvents::Install();
  auto* probe = engine::GameObject::Create("p")->AddComponent<PauseProbe>();
  app.Step(0.016f);
  int forwarded = 0;
  int token = engine::PlatformEvents::Events().Add([&](const SDL_Event&) { ++forwarded; });

  pump.Dispatch(Window(SDL_WINDOWEVENT_FOCUS_LOST));
  pump.Dispatch(Window(SDL_WINDOWEVENT_MINIMIZED));  // already paused: no second notice
  pump.Dispatch(Window(SDL_WINDOWEVENT_RESTORED));
  pump.Dispatch(Of(SDL_APP_WILLENTERBACKGROUND));
  pump.Dispatch(Of(SDL_APP_DIDENTERFOREGROUND));
  EXPECT_EQ(probe->seen, (std::vector<bool>{true, false, true, false}));
  EXPECT_FALSE(app.quitRequested());
  pump.Dispatch(Of(SDL_QUIT));
  EXPECT_TRUE(app.quitRequested());
  // Five window and app events plus SDL_QUIT make six; the minimise that caused no pause notice
  // still counts.
  EXPECT_EQ(forwarded, 6);  // every event also reaches the listening modules
  // The handler refers to the local counter, so it must be gone before this function returns.
  engine::PlatformEvents::Events().Remove(token);
}

}  // namespace
