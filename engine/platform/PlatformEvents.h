#pragma once
// The SDL event pump. Runs first in every frame, turns window and application events into the
// engine's quit and pause notifications, and hands every event to the modules that listen
// (input, UI pointer, audio device changes).
#include <SDL.h>

#include "engine/core/EngineSystem.h"
#include "engine/core/Event.h"

namespace engine {

class PlatformEvents final : public EngineSystem {
 public:
  /// Every SDL event of the frame, in arrival order (listeners are other engine modules).
  static Event<const SDL_Event&>& Events();
  /// Installs the pump in the running app (once); SDL must be initialised.
  static PlatformEvents& Install();

  void OnBeginFrame() override;
  int Order() const override { return -100; }

  /// Handles one event as if SDL had delivered it (tests and scripted runs).
  void Dispatch(const SDL_Event& e);
};

}  // namespace engine
