#pragma once
// The Home screen's conductor: starts the music, creates the favourite Dewlets and drives them
// every frame, binds the menu button, shows the first-visit tutorial once, and, for a player
// with no favourites yet, the hint that leads to the picture book.
#include <functional>

#include "engine/core/Ref.h"
#include "vantic/core/SceneBase.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace Home {
class HomeDewletManager;
}

class HomeController final : public Vantic::SceneBase {
 public:
  /// Set-up before the first frame: music "bgm_home", the creatures, the menu button, the
  /// tutorial of "isHome" when it has not been seen, the new player's hint.
  void Start() override;
  /// Every frame: idle creatures get their next trip; the back key closes the dialog on top.
  void Update() override;
  /// The back key closes the dialog on top.
  void OnAndroidBackKey() override;

  // Scene data.
  engine::Ref<Home::HomeDewletManager> dewletManager;
  engine::Ref<engine::Button> menuButton;
  engine::Ref<engine::GameObject> newPlayerHint;  // shown only when no favourite swims here
};
