#pragma once
#include <functional>
#include <string>
// Stand-ins for the navigation tests: the splash, "Title" and "Search", each a label, the buttons
// of its moves and, on the main screens, the footer bar, and a bare footer screen for any name —
// enough to walk every move between the screens behind the fade. Every scene has the shared
// dialog canvas (dimming background and container).
//
// Buttons by object name (scripted runs press them): TapArea (Title), HomeButton, SearchButton,
// LibraryButton (footer), SpotButton (Search), SkipButton (splash).
class PlaceholderScenes {
 public:
  /// Name of the first scene the application opens.
  static constexpr const char* SPLASH_SCENE = "Splash";
  /// Seconds the splash shows before it moves to "Title" (a skip moves at once).
  static constexpr float SPLASH_SECONDS = 3.5f;
  /// Seconds before the skip button of the splash works.
  static constexpr float SPLASH_SKIP_FROM = 0.5f;

  /// Registers the stand-in splash (replacing any earlier builder of the name).
  static void RegisterSplash();
  /// Registers the stand-in "Title"; a tap runs `tapAction` (empty: move to "Home").
  static void RegisterTitle(std::function<void()> tapAction);
  /// Registers the stand-in "Search" (the navigation tests' light scene; the game registers the
  /// real Search screen); its spot button runs `spotAction` (empty: move to "Collect", which
  /// uncovers itself).
  static void RegisterSearch(std::function<void()> spotAction);
  /// Registers a bare screen named `sceneName` with only its label and the footer bar (tests of
  /// the moves between the footer's screens use it in place of a real screen).
  static void RegisterFooterScreen(const std::string& sceneName);
};
