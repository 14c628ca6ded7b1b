#pragma once
// The scene "Home": the aquarium where the favourite Dewlets live, with its growing decorations,
// the menu and advert-period buttons, the footer, the first-visit tutorial and the reward dialog.
//
//   HomeScene::Register();
//   SceneController::Instance()->NextScene(HomeScene::SCENE_NAME);
//
// Objects by name (scripted runs and tests find them): HomeController, DewletManager (the
// creatures "HomeDewlet" below it, each with Body/Picture), Spot1 .. Spot8, Decoration1 ..
// Decoration6, Blar, MenuButton, AdTimeButton (label AdTimeText), NewPlayerHint (its button
// LibraryHintButton), Footer (HomeButton, SearchButton, LibraryButton), RewardDialog
// (CloseButton), TutorialDialog, the menu's dialogs (MenuDialogs) and the advert dialogs (AdViews).
#include <array>
#include <memory>

#include "engine/core/Vector2.h"

namespace engine {
class Prefab;
class Scene;
}  // namespace engine

class HomeScene {
 public:
  static constexpr const char* SCENE_NAME = "Home";
  /// Chance per ten thousand of an emotion bubble on a trip, and of the talk sign on a stay.
  static constexpr int EmotionProbability = 3500;
  static constexpr int WordProbability = 5000;
  /// The resting spots (canvas units from the screen's centre), spread over the open water.
  static constexpr std::array<engine::Vector2, 8> Spots = {{
      {-470, 95}, {-170, 105}, {160, 90}, {460, 100}, {-470, -110}, {-180, -70}, {130, -120}, {420, -60},
  }};
  /// Where each decoration's picture is centred, in level order.
  static constexpr std::array<engine::Vector2, 6> DecorationPlaces = {{
      {-572, -40}, {-222, -190}, {563, -105}, {133, -140}, {373, -80}, {0, 215},
  }};

  /// The creature template (a Home::HomeDewlet on its root; Body, Picture, Side, Speech, Word,
  /// Emotion, TalkSign below it).
  static std::shared_ptr<engine::Prefab> DewletTemplate();

  /// Registers the scene's builder (replacing any earlier one of the same name).
  static void Register();
  /// Builds the scene's objects (the builder Register installs).
  static void Build(engine::Scene scene);
};
