#pragma once
// The stage view: one button per stage (each covers the screen, then opens that stage's spot
// view; the stage is set at once) and the cloud button over the special stage. Coming back from
// a round it opens the same stage's spot view straight away.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine
class SearchController;

class StageButtonController : public engine::Behaviour {
 public:
  void Awake() override;
  void Start() override;
  /// Each time the view is shown: stage buttons on; from a round straight to its spot view,
  /// else the cloud (hidden once blown away, otherwise CloudAnimation).
  void OnEnable() override;

  /// Hides the stage view and shows the remembered spot view (end of a stage button's fade).
  void FadeComplete();
  /// Hides the stage view and shows the spot view of the current stage.
  void SpotSelectScene();

  // Scene data.
  std::vector<engine::Ref<engine::Button>> stageButtonList;
  std::vector<engine::Ref<engine::GameObject>> spotObjList;
  engine::Ref<engine::Button> cloudButton;
  engine::Ref<SearchController> searchController;
  engine::Ref<engine::GameObject> spotObj;

 private:
  void Wire();
  void Shown();
  bool wired_ = false;
  bool started_ = false;
};
