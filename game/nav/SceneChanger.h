#pragma once
// Carries out a move between screens: switches the fade canvas on, covers the screen, hands the
// move to the scene history and, once the new scene is active, uncovers the screen (or leaves
// that to the new scene when the move asked for it). Lives in the system scene, where it is also
// the screen the history knows first.
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "vantic/core/SceneBase.h"

namespace engine {
class Canvas;
}

class SceneChanger final : public Vantic::SceneBase {
 public:
  /// Stepwise: covers the screen, then asks the history to load `sceneName`.
  engine::Routine SceneChange(std::string sceneName, engine::LoadSceneMode mode, bool manualFadeOut);
  /// Stepwise: uncovers the screen, then switches the fade canvas off.
  engine::Routine FadeOut();
  /// Starts FadeOut on this changer (an uncover already running starts over from covered).
  /// Ignored from the start of a move's cover until its scene has arrived.
  void StartFadeOut();
  /// The engine's active scene changed: uncovers the screen unless the move left that to the
  /// arriving scene.
  void OnActiveSceneChanged(engine::Scene previous, engine::Scene next);

  /// Subscribes to the active-scene change, then registers with the history.
  void Start() override;

  /// True from the start of a cover until the history has taken the move.
  bool isCovering() const { return covering_; }
  bool manualFadeOut() const { return manualFadeOut_; }

  // Scene data.
  engine::Ref<engine::Canvas> fadeCanvas;  // the canvas of the fade image

 private:
  static engine::Routine SceneChangeRoutine(engine::Ref<SceneChanger> self, std::string sceneName,
                                            engine::LoadSceneMode mode, bool manualFadeOut);
  void SetCanvasActive(bool on);
  void Uncover();

  bool manualFadeOut_ = false;
  bool covering_ = false;
  bool awaitingScene_ = false;  // from the start of a cover until the move's scene is active
  engine::RoutineHandle uncovering_;
};
