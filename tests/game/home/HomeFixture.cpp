/*
 * Gives each test its own game server, client and scratch folder, and the helpers that drive them.
 * State set up for a player is written on the server, through the API or straight into storage,
 * and reaches the client's Cache with a server reply; the scene is loaded after that. A test
 * therefore calls Login first, then sets collections and favourites, then loads Home. Screen time
 * moves in whole 1/60 s frames and stands still between helper calls. Cache, preferences, host URL
 * and scene changer are shared by the whole process, so TearDown resets them.
 */
#include "HomeFixture.h"

#include <atomic>
#include <chrono>
#include <thread>

#include <unistd.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/net/WebRequestSystem.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/api/AccessSystem.h"
#include "game/api/ApiAccess.h"
#include "game/api/AppWebAccess.h"
#include "game/data/Cache.h"
#include "game/data/PrefsData.h"
#include "game/data/PrefsDeffine.h"
#include "game/home/HomeBackGroundManager.h"
#include "game/home/HomeDewlet.h"
#include "game/home/HomeDewletManager.h"
#include "game/home/HomeScene.h"
#include "game/home/RewardDialog.h"
#include "game/menus/TutorialDefine.h"
#include "server/Crypto.h"
#include "vantic/dialog/DialogManager.h"
#include "vantic/net/AccessManager.h"
#include "vantic/sound/SoundManager.h"
#include "vantic/sound/SoundObject.h"

namespace hometest {

void HomeTest::SetUp() {
  static std::atomic<int> counter{0};
  // The process id keeps test processes running side by side apart, and the counter does the same
  // for tests within one process. A folder left by an earlier process with the same id is emptied
  // first.
  dir_ = std::filesystem::temp_directory_path() /
         ("dewlets-home-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(dir_);
  std::filesystem::create_directories(dir_ / "prefs");
  engine::Prefs::SetFolder(dir_ / "prefs");
  // Comes after SetFolder, so that whatever is read next comes from this test's folder and not
  // from the previous test's values.
  PrefsData::ForgetLoadedState();
  Cache::Clear();

  server::ServerConfig config = server::EmbeddedConfig(dir_.string());
  config.random_seed = 11;
  server_ = std::make_unique<server::GameServer>(config);
  server_->Start();
  AppWebAccess::SetHostUrl(server_->base_url());
  ApiAccess::SetSceneChanger([](const std::string& name) { engine::SceneManager::LoadSceneAsync(name); });

  engine::AppOptions options;
  options.seed = 2024;
  app_ = std::make_unique<engine::App>(options);
  pointer_ = &engine::EventSystem::Instance().UseScriptedPointer();
  engine::SceneManager::Register("Title", [](engine::Scene) { engine::GameObject::Create("TitleScreen"); });
  HomeScene::Register();
  // What the system scene holds for this screen: the sound engine and the server access.
  auto* system = engine::GameObject::Create("System");
  // The sound engine and server access must outlive scene loads, such as the change to "Title" in
  // Restart.
  engine::GameObject::DontDestroyOnLoad(system);
  system->AddComponent<Vantic::Sound::SoundManager>();
  AccessSystem::Build(*system);
  Step(0.4f);
}

void HomeTest::TearDown() {
  // The client goes before the server, so no frame or request of the app can run against a server
  // that is already destroyed.
  app_.reset();
  server_.reset();
  ApiAccess::SetSceneChanger(nullptr);
  AppWebAccess::SetHostUrl("");
  Cache::Clear();
  PrefsData::ForgetLoadedState();
  engine::Prefs::Close();
  engine::Prefs::SetFolder({});
  std::error_code ec;
  // The error_code overload reports a failed delete instead of throwing out of TearDown.
  std::filesystem::remove_all(dir_, ec);
}

// The limit is real time while the frames are virtual time. The condition is checked after a
// frame, so one that already holds still costs a frame. The 1 ms sleep gives the server's reply
// real time to arrive; without it thousands of virtual frames could pass during one request.
bool HomeTest::StepUntil(const std::function<bool()>& done, double wall) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(wall);
  while (std::chrono::steady_clock::now() < end) {
    app_->Step(1.0f / 60.0f);
    if (done()) return true;
    if (engine::WebRequestSystem::Instance().activeCount() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

void HomeTest::Step(float seconds) {
  // Rounds to the nearest frame: 0.4 s gives 24.5, cut to 24 frames, and 0.1 s gives 6. Less than
  // half a frame runs nothing.
  const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
  for (int i = 0; i < frames; ++i) app_->Step(1.0f / 60.0f);
}

void HomeTest::Login() {
  bool done = false;
  ApiAccess::Title([&] { done = true; });
  ASSERT_TRUE(StepUntil([&] { return done && !Vantic::AccessManager::IsRequesting(); })) << "no login reply";
}

// Finds the player by the hash of the client's stored UUID, so a login must have saved one. If no
// player has that hash, `work` is not called.
void HomeTest::WithPlayer(const std::function<void(server::StorageTx&, int64_t)>& work) {
  const std::string uuid = PrefsData::LoadStringData(PrefsDeffine::UUID);
  ASSERT_FALSE(uuid.empty()) << "log in first";
  auto storage = server::OpenStorage(server_->config().database);
  storage->Run([&](server::StorageTx& tx) {
    auto player = tx.FindPlayer(server::Sha256("id:" + uuid));
    if (!player) return false;
    work(tx, *player);
    return true;
  });
}

void HomeTest::Own(const std::vector<int>& ids) {
  WithPlayer([&](server::StorageTx& tx, int64_t player) { tx.AddCounts(player, ids); });
  Login();
}

void HomeTest::OwnFirst(int n) {
  std::vector<int> ids;
  for (int id = 1; id <= n; ++id) ids.push_back(id);
  Own(ids);
}

void HomeTest::SetFavorites(const std::vector<int>& ids) {
  bool done = false;
  ApiAccess::Favorite(ids, [&] { done = true; });
  ASSERT_TRUE(StepUntil([&] { return done && !Vantic::AccessManager::IsRequesting(); })) << "no favourite reply";
}

void HomeTest::StoreFavoriteSlots(const std::array<int, 5>& s) {
  WithPlayer([&](server::StorageTx& tx, int64_t player) { tx.SaveFavorite(player, server::FavoriteSlots{s[0], s[1], s[2], s[3], s[4]}); });
  Login();
}

void HomeTest::LoadHome(bool withTutorial) {
  if (!withTutorial) PrefsData::SaveIntData(TutorialDefine::ISHOME, 1);
  engine::SceneManager::LoadScene(HomeScene::SCENE_NAME);
}

void HomeTest::OpenHome(bool withTutorial) {
  LoadHome(withTutorial);
  Step(0.1f);
}

// The order matters: Home is left before the data its objects use is cleared, and the preferences
// are closed before Login reads them again. Folder and server stay, so the same UUID leads back to
// the same player.
void HomeTest::Restart() {
  engine::SceneManager::LoadScene("Title");
  Step(0.1f);
  Cache::Clear();
  PrefsData::ForgetLoadedState();
  engine::Prefs::Close();
  Login();
}

bool HomeTest::EnableDrawing() {
  if (!engine::Platform::Init(engine::PlatformOptions{true})) return false;
  engine::RenderSystem* render = engine::RenderSystem::Install({});
  if (!render) return false;
  render->SetRenderingEnabled(false);  // drawn only when a screenshot is taken
  return true;
}

bool HomeTest::Screenshot(const std::string& path) {
  engine::RenderSystem* render = engine::RenderSystem::Current();
  if (!render) return false;
  render->DrawFrame();
  return render->SaveScreenshot(path);
}

// Press and release each get a frame of their own, because the event system reads the pointer as
// frames run.
void HomeTest::TapAt(engine::Vector2 p) {
  pointer_->Press(p);
  app_->Step(1.0f / 60.0f);
  pointer_->Release(p);
  app_->Step(1.0f / 60.0f);
}

void HomeTest::Tap(Home::HomeDewlet* dewlet) {
  ASSERT_NE(dewlet, nullptr);
  auto corners = dewlet->dewletSprite->rectTransform()->GetWorldCorners();
  // Corners 0 and 2 lie diagonally opposite, so their mean is the centre: (0, 0) and (100, 60)
  // give (50, 30).
  TapAt(((corners[0] + corners[2]) * 0.5f).xy());
}

void HomeTest::Press(engine::Button* button) {
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->IsInteractable());
  button->Press();
}

Home::HomeDewletManager* HomeTest::Manager() const {
  return engine::SceneManager::FindObjectOfType<Home::HomeDewletManager>();
}

std::vector<Home::HomeDewlet*> HomeTest::Dewlets() const {
  std::vector<Home::HomeDewlet*> out;
  if (auto* m = Manager())
    for (const auto& d : m->homeDewlets()) out.push_back(d.Get());
  return out;
}

HomeBackGroundManager* HomeTest::Background() const {
  return engine::SceneManager::FindObjectOfType<HomeBackGroundManager>();
}

RewardDialog* HomeTest::Reward() const { return Vantic::Dialog::DialogManager::GetInstance().GetDialog<RewardDialog>(); }

// Matches part of the clip name, so a short name can match several cues. A sound object holds just
// its latest clip; an earlier cue is lost once the object is reused.
bool HomeTest::Played(const std::string& name) {
  for (auto* s : engine::SceneManager::FindObjectsOfType<Vantic::Sound::SoundObject>(true))
    if (s->ClipName().find(name) != std::string::npos) return true;
  return false;
}

void HomeTest::ForgetSounds() {
  for (auto* s : engine::SceneManager::FindObjectsOfType<Vantic::Sound::SoundObject>(true)) s->SetClipName("");
}

}  // namespace hometest
