#pragma once
// The game's run: starts the platform, opens the first scene with the system scene beside it and
// runs — in a desktop window, or headless on the virtual clock (scripted runs, screenshots). The
// scenes come from the composition root (Dewlets::Setup) called before.
//
//   auto game = Dewlets::Setup(setupOptions);
//   Dewlets::GameOptions o;
//   o.headless = true; o.tour = true; o.screenshot = "last.png";
//   return Dewlets::RunGame(o);
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Dewlets {

struct GameOptions {
  /// No window and no sound card: frames are drawn off-screen on the virtual clock.
  bool headless = false;
  /// The first scene (the splash unless told otherwise); must be a registered scene.
  std::string startScene = "Splash";
  /// Headless: seconds of game time to run (with `tour`: the longest the walk may take; 0 means
  /// 300). Windowed: quit after this many real seconds (0: run until the window closes).
  float seconds = 0;
  /// Writes the last frame to this PNG file (empty: no screenshot).
  std::string screenshot;
  /// Headless: draw every frame (off by default: only the screenshot frame is drawn, which is
  /// what a scripted run needs and many times faster).
  bool drawEveryFrame = false;
  /// Walks every move between the screens by pressing their buttons, from the first scene to
  /// the end of the walk (headless runs stop there).
  bool tour = false;
  /// A button press of a scripted run: the button's object name and the game time it waits for.
  struct Press {
    std::string button;
    float at = 1.0f;
  };
  /// Presses made in order, each once its time has passed (paging through a dialog, say).
  std::vector<Press> presses;
  /// Where the tilt comes from ("auto", "keyboard", ...; see engine::MotionSourceNames()).
  std::string tilt = "auto";
  /// Seed of the engine's randomness.
  uint32_t seed = 12345;
  /// Folder of the stored preferences (empty: the user data folder).
  std::string dataFolder;
  /// Simulates a phone's cut-out on the left edge this many pixels wide (0: none), so the screens'
  /// bars that keep to the safe area can be seen moving in on a desktop.
  float notch = 0;
  /// Runs once inside the running app, right after the first scene and the system scene are
  /// loaded and before the first frame (scripted openings such as a direct round).
  std::function<void()> onStarted;
};

/// Runs the game on the scenes registered before (Dewlets::Setup). Returns the exit status: 0 on
/// success, 1 when the platform, the display, the scripted walk or a screenshot failed, 2 for an
/// unknown first scene.
int RunGame(const GameOptions& options);

}  // namespace Dewlets
