#pragma once
// Moves the player between the game's screens. Every move covers the screen with the fade,
// loads the next scene through the scene history and uncovers the screen once the new scene is
// active; a move with manualFadeOut leaves the screen covered until the new scene calls
// FadeOut(). Lives in the system scene.
//
//   SceneController::Instance()->NextScene(SceneController::HOME_SCENE);
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "vantic/core/SingletonComponent.h"

class SceneChanger;

class SceneController final : public Vantic::SingletonComponent<SceneController> {
 public:
  static constexpr const char* TITLE_SCENE = "Title";
  static constexpr const char* HOME_SCENE = "Home";
  static constexpr const char* SEARCH_SCENE = "Search";
  static constexpr const char* CORRECT_SCENE = "Collect";
  static constexpr const char* LIBERARY_SCENE = "Library";
  static constexpr const char* NONE = "None";

  /// The scene that was active when the last move was requested ("None" before the first).
  static const std::string& PrevSceneName() { return prevSceneName_; }
  static void SetPrevSceneName(std::string name) { prevSceneName_ = std::move(name); }

  /// Requests a move to `sceneName`. A request while another move is still covering or loading
  /// is dropped (the first move completes as usual).
  void NextScene(const std::string& sceneName, engine::LoadSceneMode mode = engine::LoadSceneMode::Single,
                 bool manualFadeOut = false);
  /// Records the active scene as the previous one without moving.
  void PrevSceneChange();
  /// True when `sceneName` is the active scene's name; false for an empty name.
  bool IsSameScene(const std::string& sceneName) const;
  /// Uncovers the screen (the arriving scene's call after a move with manualFadeOut, from its
  /// Start on). Ignored while a move covers the screen or loads, until its scene is active.
  void FadeOut();
  /// True while a move is covering the screen or its scene is loading.
  bool IsMoving() const;

  /// Creation step: only resets the previous scene name (the instance is found on first use).
  void Awake() override;

  // Scene data.
  engine::Ref<SceneChanger> sceneChanger;

 private:
  inline static std::string prevSceneName_ = NONE;
};
