#pragma once
#include <functional>
// Stand-ins for the screens that later work replaces: the splash, "Title", "Home", "Search",
// "Collect" and "Library", each a label, the buttons of its moves and, on the three main
// screens, the footer bar — enough to walk every move between the screens behind the fade.
// Every scene has the shared dialog canvas (dimming background and container); "Home" carries a
// notice and a paged guide, "Collect" the quit dialog.
//
// Buttons by object name (scripted runs press them): TapArea (Title), HomeButton, SearchButton,
// LibraryButton (footer), NoticeButton, GuideButton (Home), SpotButton (Search), AgainButton,
// ReturnButton, QuitButton (Collect), SkipButton (splash).
class PlaceholderScenes {
 public:
  /// Name of the first scene the application opens.
  static constexpr const char* SPLASH_SCENE = "Splash";
  /// Seconds the splash shows before it moves to "Title" (a skip moves at once).
  static constexpr float SPLASH_SECONDS = 3.5f;
  /// Seconds before the skip button of the splash works.
  static constexpr float SPLASH_SKIP_FROM = 0.5f;

  /// Registers the builders of the six scenes. A scene already registered (a real screen) keeps
  /// its builder unless `replaceExisting`; a real screen registered later replaces its
  /// placeholder.
  static void Register(bool replaceExisting = false);

  /// What the title's tap does (default: move to "Home"); the game sets it to log in first.
  static void SetTitleAction(std::function<void()> action);
  /// What the spot button of "Search" does (default: move to "Collect", which uncovers itself);
  /// the game sets it to open a round on the server first, as the real Search screen does.
  static void SetSpotAction(std::function<void()> action);
};
