#pragma once
// Start-up and shut-down of SDL for the whole process.
#include <string>

namespace engine {

struct PlatformOptions {
  /// No display and no sound card needed: SDL's dummy video driver, and a null audio device.
  bool headless = false;
};

class Platform {
 public:
  /// Initialises SDL (video, events, audio, game controllers, sensors); returns false with a
  /// logged reason when the display or a subsystem cannot be opened. Safe to call again.
  static bool Init(const PlatformOptions& options);
  /// Shuts SDL down.
  static void Shutdown();
  /// True after a successful Init.
  static bool initialised();
  /// True when Init was called for a headless run.
  static bool headless();
  /// The per-user folder for saved data (SDL's preference path for the game).
  static std::string UserDataPath();
};

}  // namespace engine
