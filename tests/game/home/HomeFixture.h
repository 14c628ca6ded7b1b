#pragma once
// The Home screen against the real game server on loopback: a fresh player logged in through the
// game's own API client, favourites and collections set through the server (its API, or its
// storage where the API has no way there, such as owning 25 species at once), and the scene
// "Home" loaded and stepped on the virtual clock with a scripted pointer.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Vector2.h"
#include "server/GameServer.h"
#include "server/Storage.h"

class HomeController;
class HomeBackGroundManager;
class RewardDialog;
namespace Home {
class HomeDewlet;
class HomeDewletManager;
}  // namespace Home
namespace engine {
class Button;
class ScriptedPointerSource;
}

namespace hometest {

class HomeTest : public ::testing::Test {
 public:
  void SetUp() override;
  void TearDown() override;

  /// Steps 1/60 s frames (with a short real pause while a request is out) until `done` or `wall` s.
  bool StepUntil(const std::function<bool()>& done, double wall = 15.0);
  /// Steps `seconds` of virtual time in 1/60 s frames.
  void Step(float seconds);
  /// Logs in (registering on the first call) and waits for the reply.
  void Login();
  /// Makes the player own one of each species in `ids` (server storage), then logs in again so
  /// the cache holds the new records.
  void Own(const std::vector<int>& ids);
  /// Owns species 1..n.
  void OwnFirst(int n);
  /// Sets the favourites through "user/favorite" (they must be owned).
  void SetFavorites(const std::vector<int>& ids);
  /// Stores favourite slots as given, gaps included (server storage), and logs in again.
  void StoreFavoriteSlots(const std::array<int, 5>& slots);
  /// Loads "Home" and runs until its first frame has passed. The tutorial is marked as seen first
  /// unless `withTutorial`.
  void OpenHome(bool withTutorial = false);
  /// Loads "Home" without stepping: the scene is built and its first frame has not run, so its
  /// scene data can still be changed (the creatures plan their first trips in that frame).
  void LoadHome(bool withTutorial = false);
  /// A new start of the game: nothing in memory, the stores reopened from disk, then a login.
  void Restart();

  /// Draws frames from now on (off-screen), for screenshots; false when no display could open.
  bool EnableDrawing();
  /// Draws the current frame into `path` (PNG).
  bool Screenshot(const std::string& path);

  /// A tap (press and release) at a screen point, through the event system.
  void TapAt(engine::Vector2 screenPoint);
  /// A tap on the creature's picture.
  void Tap(Home::HomeDewlet* dewlet);
  /// Presses a button as a player would (through its click).
  static void Press(engine::Button* button);

  Home::HomeDewletManager* Manager() const;
  std::vector<Home::HomeDewlet*> Dewlets() const;
  HomeBackGroundManager* Background() const;
  RewardDialog* Reward() const;
  /// True when a sound of cue `name` was started since the last ForgetSounds (it may have ended:
  /// the headless output moves voices on with the wall clock).
  static bool Played(const std::string& name);
  /// Forgets which cues the pooled sounds last played.
  static void ForgetSounds();

  std::filesystem::path dir_;
  std::unique_ptr<server::GameServer> server_;
  std::unique_ptr<engine::App> app_;
  engine::ScriptedPointerSource* pointer_ = nullptr;

 private:
  void WithPlayer(const std::function<void(server::StorageTx&, int64_t player)>& work);
};

}  // namespace hometest
