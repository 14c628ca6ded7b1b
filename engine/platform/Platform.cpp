/*
 * Brings SDL up and down once per process, with two file-level flags as the shared state. Init
 * sets the environment and hints first, because SDL reads them while it starts, then opens the
 * required subsystems and after them the optional ones. The result depends on the required call
 * alone.
 */
#include "engine/platform/Platform.h"

#include "engine/core/AppIdentity.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/core/Debug.h"

namespace engine {

namespace {
bool g_init = false;
bool g_headless = false;
}  // namespace

bool Platform::Init(const PlatformOptions& options) {
  if (g_init) return true;
  // Stored before SDL starts, so headless() reports the requested mode even if Init then fails;
  // Shutdown leaves it as it is.
  g_headless = options.headless;
  if (options.headless) {
    // Headless runs must work on machines with no display and no sound card.
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  SDL_SetHint(SDL_HINT_ACCELEROMETER_AS_JOYSTICK, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    Debug::LogErrorFormat("the display could not be opened: {}", SDL_GetError());
    return false;
  }
  // Optional subsystems: a machine without them still plays (no sound, no controller).
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) Debug::LogWarningFormat("no audio: {}", SDL_GetError());
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    Debug::LogWarningFormat("no game controllers: {}", SDL_GetError());
  if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) Debug::LogWarningFormat("no sensors: {}", SDL_GetError());
  g_init = true;
  return true;
}

void Platform::Shutdown() {
  if (!g_init) return;
  SDL_Quit();
  g_init = false;
}

bool Platform::initialised() { return g_init; }

bool Platform::headless() { return g_headless; }

std::string Platform::UserDataPath() {
  const std::string& folder = AppIdentity::Current().dataFolderName;
  // SDL creates the folder if needed and returns a string that the caller must release with
  // SDL_free, hence the copy.
  char* p = SDL_GetPrefPath(folder.c_str(), folder.c_str());
  if (!p) return ".";
  std::string s(p);
  SDL_free(p);
  return s;
}

}  // namespace engine
