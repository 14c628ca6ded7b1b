/*
 * Connects the three footer buttons to scene moves. Awake binds each one directly to Move, while
 * UpdateButton binds handlers that let the supplied action decide when the move happens.
 */
#include "game/footer/FooterButtonManager.h"

#include <string>
#include <utility>

#include "engine/ui/Button.h"
#include "game/nav/SceneController.h"
#include "game/sound/SoundData.h"
#include "vantic/sound/SEPlayer.h"

void FooterButtonManager::Move(const char* sceneName) {
  // Without a controller no move starts, but the sound below still plays.
  if (auto* controller = SceneController::Instance())
    controller->NextScene(sceneName, engine::LoadSceneMode::Single, false);
  Vantic::Sound::SEPlayer::Play(SoundData::SE_BUTTON);
}

void FooterButtonManager::Awake() {
  const std::pair<engine::Button*, const char*> bindings[] = {{libraryButton.Get(), SceneController::LIBERARY_SCENE},
                                                              {searchButton.Get(), SceneController::SEARCH_SCENE},
                                                              {homeButton.Get(), SceneController::HOME_SCENE}};
  for (auto [button, scene] : bindings) OnClick(button, [scene] { Move(scene); });
}

void FooterButtonManager::UpdateButton(FooterAction action) {
  const std::pair<engine::Button*, const char*> bindings[] = {{libraryButton.Get(), SceneController::LIBERARY_SCENE},
                                                              {searchButton.Get(), SceneController::SEARCH_SCENE},
                                                              {homeButton.Get(), SceneController::HOME_SCENE}};
  for (auto [button, scene] : bindings)
    OnClick(button, [scene, action] {
      SceneController* controller = SceneController::Instance();
      // A tap for the scene already open ends here, before the action and the sound.
      if (controller && controller->IsSameScene(scene)) return;
      // The action receives the move as a callback and may run it later or not at all; an empty
      // action makes the tap do nothing.
      if (action) action([scene] { Move(scene); });
    });
}
