#pragma once
// The footer bar of "Home", "Search" and "Library": three buttons that move between them. By
// default a button moves at once; a screen that must finish work before it is left rebinds the
// bar with UpdateButton, and its action decides when (and whether) the move happens.
#include <functional>

#include "engine/core/Ref.h"
#include "game/menus/BaseButtonDown.h"

namespace engine {
class Button;
}

class FooterButtonManager final : public BaseButtonDown {
 public:
  /// A screen's action: receives the move as a continuation and runs it when ready.
  using FooterAction = std::function<void(std::function<void()> move)>;

  /// Creation step: each present button moves to its scene (and plays "se_button").
  void Awake() override;
  /// Rebinds the buttons: the button of the screen one is on does nothing; the others call
  /// `action` with the move to their scene.
  void UpdateButton(FooterAction action);

  // Scene data (each may be absent).
  engine::Ref<engine::Button> libraryButton;
  engine::Ref<engine::Button> searchButton;
  engine::Ref<engine::Button> homeButton;

 private:
  static void Move(const char* sceneName);
};
