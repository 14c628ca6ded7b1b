/*
 * Drives the real scene frame by frame in place of a player. Play puts the id list in the Cache,
 * loads the scene and steps the app. Once play is live, each frame collects the hidden Dewlets'
 * positions, and Tilt turns these and the play time into the next scripted input. When play ends
 * or the time limit is reached, the fates are read from the scene's own objects. The swirl's phase
 * and sense are drawn once per round and stay fixed during it.
 */
#include "game/collect/RoundSimulator.h"

#include <cmath>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/collect/CollectContoller.h"
#include "game/collect/CollectDewlet.h"
#include "game/collect/CollectDewletManager.h"
#include "game/collect/CollectScene.h"
#include "game/collect/CollectTimeManager.h"
#include "game/collect/CollectUiManager.h"
#include "game/collect/DewletDeffine.h"
#include "game/collect/GameController.h"
#include "game/data/Cache.h"
#include "game/data/PrefsData.h"
#include "game/menus/TutorialDefine.h"

#include <nlohmann/json.hpp>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kLongestRound = 60.0f;  // game seconds; a round is about 38

}  // namespace

std::optional<RoundSimulator::Policy> RoundSimulator::ParsePolicy(std::string_view name) {
  if (name == "still") return Policy::Still;
  if (name == "gentle") return Policy::Gentle;
  if (name == "vigorous") return Policy::Vigorous;
  if (name == "shake") return Policy::Shake;
  return std::nullopt;
}

const char* RoundSimulator::PolicyName(Policy p) {
  switch (p) {
    case Policy::Still: return "still";
    case Policy::Gentle: return "gentle";
    case Policy::Vigorous: return "vigorous";
    case Policy::Shake: return "shake";
  }
  return "?";
}

// The generator is seeded here and runs on from round to round, so a seed reproduces the whole
// series of swirls in order.
RoundSimulator::RoundSimulator(Policy policy, uint32_t seed) : policy_(policy), rng_(seed) {}

void RoundSimulator::NewSwirl() {
  phase_ = std::uniform_real_distribution<float>(0.0f, 6.2831853f)(rng_);
  sense_ = std::bernoulli_distribution(0.5)(rng_) ? 1.0f : -1.0f;
}

engine::Vector2 RoundSimulator::Tilt(float seconds, const std::vector<engine::Vector2>& hidden) const {
  if (policy_ == Policy::Still) return {};
  const float turn = policy_ == Policy::Vigorous ? 1.0f : 2.0f;  // seconds per full turn
  // With phase 0 and sense +1, Gentle at 0.5 s gives a quarter turn, so the tilt is about (0,
  // 0.5).
  const float a = phase_ + sense_ * 6.2831853f * seconds / turn;
  const float strength = policy_ == Policy::Vigorous ? VigorousTilt : GentleTilt;
  engine::Vector2 tilt = engine::Vector2{std::cos(a), std::sin(a)} * strength;
  // The fraction of the current second decides: 3.05 s falls in the jolt, 3.2 s is back in the
  // swirl.
  if (policy_ == Policy::Shake && seconds - std::floor(seconds) < JoltSeconds && !hidden.empty()) {
    // Towards the hidden Dewlet nearest the rim.
    engine::Vector2 target = hidden.front();
    for (const engine::Vector2& p : hidden)
      if (p.sqrMagnitude() > target.sqrMagnitude()) target = p;
    // A Dewlet exactly at the centre gives no direction, and the swirl's tilt then stands.
    const engine::Vector2 d = target.normalized();
    if (d != engine::Vector2::zero()) tilt = d * JoltTilt;
  }
  return tilt;
}

// Holding shared pointers keeps the pictures alive when the scene that used them is replaced.
void RoundSimulator::KeepPictures() {
  for (auto* r : engine::SceneManager::FindObjectsOfType<engine::SpriteRenderer>(true))
    if (r->sprite()) pictures_.push_back(r->sprite());
  for (auto* i : engine::SceneManager::FindObjectsOfType<engine::Image>(true))
    if (i->sprite()) pictures_.push_back(i->sprite());
}

RoundSimulator::RoundOutcome RoundSimulator::Play(const std::vector<int>& ids) {
  RoundOutcome out;
  PrefsData::SaveIntData(TutorialDefine::ISINGAME, 1);
  nlohmann::json reply = {{"action", {{"chara_ids", ids}}},
                          {"common", {{"code", 200}, {"user_data", nlohmann::json::object()}}}};
  // Must come before the scene loads, since the round takes its ids from the Cache.
  Cache::SetUserData(reply.dump());
  engine::ScriptedInput& input = engine::Input::Scripted();
  input.SetTilt({0, 0});
  NewSwirl();
  engine::SceneManager::LoadScene(CollectScene::SCENE_NAME);
  engine::App& app = engine::App::Require();

  CollectContoller* round = nullptr;
  GameController* game = nullptr;
  bool live = false;
  // Entries follow the order of `ids`, and the loops below pair them with the manager's Dewlets by
  // index; foundAt -1 means not found yet.
  for (const int id : ids) out.dewlets.push_back({id, DewletDeffine::Rarity(id), Fate::Hidden, -1});
  for (float t = 0; t < kLongestRound; t += kFrame) {
    app.Step(kFrame);
    ++out.frames;
    if (!round) {
      round = engine::SceneManager::FindObjectOfType<CollectContoller>();
      game = engine::SceneManager::FindObjectOfType<GameController>();
      // The scene's objects may not be there on the first steps; such frames still count in
      // out.frames.
      if (!round || !game) continue;
      if (pictures_.empty()) KeepPictures();
    }
    CollectTimeManager* clock = round->collectUiManager ? round->collectUiManager->collectTimeManager.Get() : nullptr;
    // Latches on the first frame of real play. Without it, IsUpdate being false before play would
    // be taken for the end of the round.
    if (!live && round->IsUpdate && !round->IsAnimation && game->currentState() == GameStates::InGameState::GAME_PLAY)
      live = true;
    if (!live) continue;
    const float played = clock ? clock->timeCount() : 0.0f;
    const auto& dewlets = round->dewletManager->collectDewlets();
    std::vector<engine::Vector2> hidden;
    for (size_t i = 0; i < dewlets.size() && i < out.dewlets.size(); ++i) {
      CollectDewlet* d = dewlets[i].Get();
      if (!d) continue;
      // The test for a negative time keeps the first sighting; later frames would otherwise
      // overwrite it.
      if (d->IsFound() && out.dewlets[i].foundAt < 0) out.dewlets[i].foundAt = played;
      if (!d->IsFound() && d->dewletState() == DewletDeffine::DewletState::NOMAL)
        hidden.push_back(d->transform()->localPosition().xy());
    }
    // Checked after the Dewlets are scanned, so one found on the last frame still gets its time.
    if (!round->IsUpdate) {  // play is over: this is the catch
      out.completed = true;
      out.playSeconds = played;
      break;
    }
    // Set after this frame's step, so the tilt acts from the next step on.
    input.SetTilt(Tilt(played, hidden));
  }
  // Also runs after a timeout, where completed stays false. The state is tested before IsFound, so
  // a Dewlet that was found and then left the normal state counts as Lost though its foundAt is
  // kept.
  if (round) {
    const auto& dewlets = round->dewletManager->collectDewlets();
    for (size_t i = 0; i < dewlets.size() && i < out.dewlets.size(); ++i) {
      CollectDewlet* d = dewlets[i].Get();
      if (!d) continue;
      if (d->dewletState() != DewletDeffine::DewletState::NOMAL)
        out.dewlets[i].fate = Fate::Lost;
      else if (d->IsFound())
        out.dewlets[i].fate = Fate::Found;
    }
  }
  input.SetTilt({0, 0});
  return out;
}
