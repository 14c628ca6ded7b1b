#pragma once
// The title screen "Title": the game's logo over its backdrop (a few Dewlets by a rainbow), the blinking
// "tap to start" prompt. A tap anywhere logs the player in and opens "Home"; on a first start it
// shows the notice first (HeadsUp). The menu opens from the top-right corner.
//
// Buttons by object name: TapArea, MenuButton; in the notice HeadsUpOkButton,
// HeadsUpCancelButton and HeadsUpTermsButton.
class TitleScene {
 public:
  static constexpr const char* SCENE_NAME = "Title";
  /// Registers the scene's builder (replacing any earlier one of the name).
  static void Register();
};
