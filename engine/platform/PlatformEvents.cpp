#include "engine/platform/PlatformEvents.h"

#include <SDL.h>

#include "engine/core/App.h"

namespace engine {

Event<const SDL_Event&>& PlatformEvents::Events() {
  static Event<const SDL_Event&> events;
  return events;
}

PlatformEvents& PlatformEvents::Install() { return App::Require().GetOrAddSystem<PlatformEvents>(); }

void PlatformEvents::OnBeginFrame() {
  if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) Dispatch(e);
}

void PlatformEvents::Dispatch(const SDL_Event& e) {
  App& app = App::Require();
  switch (e.type) {
    case SDL_QUIT: app.Quit(0); break;
    // A phone going to the background, or a desktop window minimised or losing focus, pauses the
    // game the same way; coming back resumes it.
    case SDL_APP_WILLENTERBACKGROUND: app.SetApplicationPaused(true); break;
    case SDL_APP_DIDENTERFOREGROUND: app.SetApplicationPaused(false); break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_FOCUS_LOST: app.SetApplicationPaused(true); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED: app.SetApplicationPaused(false); break;
        default: break;
      }
      break;
    default: break;
  }
  Events().Invoke(e);
}

}  // namespace engine
