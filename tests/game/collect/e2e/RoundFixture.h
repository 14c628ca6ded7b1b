#pragma once
// The sifting round as the game plays it: the whole game from the composition root (the game
// server on loopback, the system scene with the server access), a player logged in, a round
// opened at stage 1, spot 1 and the scene "Collect" loaded through the scene controller. The
// phone lies flat unless a test tilts it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/game/collect/CollectFixture.h"
#include "tests/support/GameFixture.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/api/ApiAccess.h"
#include "game/collect/CollectContoller.h"
#include "game/collect/CollectDewlet.h"
#include "game/collect/CollectDewletManager.h"
#include "game/collect/CollectLogo.h"
#include "game/result/ResultManager.h"
#include "game/collect/CollectScene.h"
#include "game/collect/CollectTimeManager.h"
#include "game/collect/CollectUiManager.h"
#include "game/collect/GameController.h"
#include "game/data/SearchDeffine.h"
#include "game/collect/SandManager.h"
#include "game/collect/SandModel.h"
#include "game/nav/SceneController.h"
#include "game/menus/TutorialDefine.h"

namespace collecttest {

inline constexpr float kFrame = testsupport::kGameFrame;

class RoundTest : public testsupport::GameFixture {
 protected:
  void SetUp() override { StartGame(SceneController::SEARCH_SCENE, 4242); }

  /// Logs the player in (a fresh store registers) and opens a round at stage 1, spot 1; with
  /// `ids` the cached round is replaced by those Dewlets (the server's round stays as drawn).
  void OpenRound(bool tutorialSeen = true, const std::vector<int>* ids = nullptr) {
    if (tutorialSeen) PrefsData::SaveIntData(TutorialDefine::ISINGAME, 1);
    bool loggedIn = false, opened = false;
    ApiAccess::Title([&] { loggedIn = true; });
    ASSERT_TRUE(StepUntil([&] { return loggedIn; }, 20));
    SearchDeffine::StageId = 1;
    SearchDeffine::SpotId = 1;
    ApiAccess::Collect(1, 1, [&] { opened = true; });
    ASSERT_TRUE(StepUntil([&] { return opened; }, 20));
    drawn = Cache::UserData()->chara_ids();
    if (ids) ReplaceRound(*ids);
    SceneController::Instance()->NextScene(CollectScene::SCENE_NAME, engine::LoadSceneMode::Single, true);
    ASSERT_TRUE(StepUntil([] { return engine::SceneManager::GetActiveScene().name() == CollectScene::SCENE_NAME; }, 5));
    Find();
  }
  /// Replaces the cached round's Dewlets (the player's other records kept).
  static void ReplaceRound(const std::vector<int>& ids) {
    nlohmann::json reply = {{"action", {{"chara_ids", ids}}},
                            {"common", {{"code", 200}, {"user_data", nlohmann::json::object()}}}};
    ASSERT_TRUE(Cache::SetUserData(reply.dump()));
  }
  void Find() {
    game = engine::SceneManager::FindObjectOfType<GameController>(true);
    round = engine::SceneManager::FindObjectOfType<CollectContoller>(true);
    ui = engine::SceneManager::FindObjectOfType<CollectUiManager>(true);
    ASSERT_NE(game, nullptr);
    ASSERT_NE(round, nullptr);
    ASSERT_NE(ui, nullptr);
  }
  /// Runs until the countdown has finished and the round is live.
  bool UntilLive(float seconds = 12) {
    return StepUntil([this] { return round && round->IsUpdate && !round->IsAnimation &&
                                      game->currentState() == GameStates::InGameState::GAME_PLAY; },
                     seconds);
  }
  CollectTimeManager* Clock() const { return ui->collectTimeManager.Get(); }
  std::string ClockLabel() const { return Clock()->timeText->text(); }
  std::vector<CollectDewlet*> Dewlets() const {
    std::vector<CollectDewlet*> out;
    for (auto& d : round->dewletManager->collectDewlets()) out.push_back(d.Get());
    return out;
  }
  /// Wears every Dewlet's grains away by carrying it back and forth across the sieve between ticks.
  void CarryUntilFound(float limit = 5) {
    bool left = false;
    StepUntil(
        [&] {
          bool all = true;
          left = !left;
          float y = -1.0f;
          for (CollectDewlet* d : Dewlets()) {
            y += 1.0f;
            if (d->IsFound()) continue;
            all = false;
            d->transform()->SetPosition({left ? -1.5f : 1.5f, y - 1.0f, 0});
          }
          return all;
        },
        limit);
  }
  static void Press(engine::Button* b) {
    ASSERT_NE(b, nullptr);
    b->Press();
  }
  static engine::Button* FindButton(const char* dialog, const char* button) {
    engine::GameObject* d = engine::GameObject::Find(dialog);
    if (!d) return nullptr;
    engine::Transform* t = d->transform()->Find(button);
    if (!t) {
      for (auto* b : d->GetComponentsInChildren<engine::Button>())
        if (b->gameObject()->name() == button) return b;
      return nullptr;
    }
    return t->gameObject()->GetComponent<engine::Button>();
  }

  std::vector<int> drawn;
  GameController* game = nullptr;
  CollectContoller* round = nullptr;
  CollectUiManager* ui = nullptr;
};

}  // namespace collecttest
