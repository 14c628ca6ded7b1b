#pragma once
// The screen component of a placeholder scene (until the real screen replaces it): registers
// with the scene history, routes the back key to the dialog on top, and can move on by itself
// after a delay (the splash) or uncover the screen once it is ready (the sifting scene, which is
// entered with the screen left covered).
#include <string>

#include "engine/core/Ref.h"
#include "vantic/core/SceneBase.h"

namespace engine {
class Button;
}

class PlaceholderScreen final : public Vantic::SceneBase {
 public:
  /// Scene to move to by itself ("" for none) and after how many seconds.
  std::string autoMoveScene;
  float autoMoveAfter = 0;
  /// Seconds after the start to uncover the screen (negative: the screen does not do it).
  float uncoverAfter = -1;
  /// A button that moves on at once, bound only `skipFrom` seconds after the start.
  engine::Ref<engine::Button> skipButton;
  float skipFrom = 0;

  void Start() override;
  /// The back key closes the dialog on top.
  void OnAndroidBackKey() override;
  /// Moves to autoMoveScene now (once; a later timer does nothing).
  void MoveOn();
  /// Game seconds since the screen started (0 before its start).
  float secondsShown() const;

 private:
  bool moved_ = false;
  double startTime_ = -1;
};
