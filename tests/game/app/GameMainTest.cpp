// The whole game from the composition root, run headless: the scripted walk presses its way
// through every screen (a real round on the embedded server among them) and the last frame is
// written out; every scene the game moves to is registered.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <memory>
#include <utility>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Texture.h"
#include "game/app/GameMain.h"
#include "game/app/GameSetup.h"
#include "engine/prefs/Prefs.h"
#include "game/data/PrefsData.h"
#include "game/menus/TutorialDefine.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// The game put together on an embedded server in `dir`.
std::unique_ptr<Dewlets::Game> SetUpGame(const fs::path& dir) {
  Dewlets::SetupOptions setup;
  setup.dataFolder = dir.string();
  return Dewlets::Setup(setup);
}

TEST(GameMainTest, HeadlessWalkThroughTheScreensEndsWellAndWritesTheScreenshot) {
  testsupport::TempFolder folder("dewlets-main");
  const fs::path dir = folder.path();
  auto game = SetUpGame(dir);
  Dewlets::GameOptions o;
  o.headless = true;
  o.tour = true;
  o.dataFolder = (dir / "prefs").string();
  o.screenshot = (dir / "last.png").string();
  EXPECT_EQ(Dewlets::RunGame(o), 0);
  EXPECT_TRUE(fs::exists(o.screenshot));
  EXPECT_GT(fs::file_size(o.screenshot), 1000u);
  EXPECT_TRUE(fs::exists(dir / "server.db")) << "the walk's round was opened on the embedded server";
}

// Runs the game headless from "Home", pressing `button` at 0.5 s, and returns the last frame.
// DEWLETS_KEEP_SHOTS names a folder that keeps the pictures for a look.
engine::TexturePtr Shot(const fs::path& dir, const std::string& name, const std::string& button, float seconds) {
  Dewlets::GameOptions o;
  o.headless = true;
  o.startScene = "Home";
  o.presses = {{button, 0.5f}};
  o.seconds = seconds;
  o.dataFolder = (dir / "prefs").string();
  o.screenshot = (dir / (name + ".png")).string();
  EXPECT_EQ(Dewlets::RunGame(o), 0);
  if (const char* keep = std::getenv("DEWLETS_KEEP_SHOTS"))
    fs::copy_file(o.screenshot, fs::path(keep) / (name + ".png"), fs::copy_options::overwrite_existing);
  return engine::Texture::Load(o.screenshot);
}

float Luma(engine::Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

TEST(GameMainTest, ScreenshotsShowADialogOverTheDimmedSceneAndAFadeHalfWay) {
  testsupport::TempFolder folder("dewlets-shots");
  const fs::path dir = folder.path();
  auto game = SetUpGame(dir);
  // Home's first-visit tutorial counts as seen, so the plain frame shows no dialog.
  engine::Prefs::SetFolder(dir / "prefs");
  PrefsData::SaveIntData(TutorialDefine::ISHOME, 1);
  engine::Prefs::Close();
  engine::Prefs::SetFolder({});
  PrefsData::ForgetLoadedState();
  auto plain = Shot(dir, "home", "", 1.0f);
  auto dialog = Shot(dir, "dialog_over_dimmed_home", "MenuButton", 1.0f);
  auto fade = Shot(dir, "fade_half_way", "SearchButton", 0.5f + 0.25f);
  ASSERT_TRUE(plain && dialog && fade);
  const int cx = plain->width() / 2, cy = plain->height() / 2;

  // The dialog's panel in the middle, the scene dimmed around it.
  engine::Color panel = dialog->GetPixel(cx, cy - 40);
  EXPECT_GT(Luma(panel), 0.85f);
  for (auto [x, y] : {std::pair{30, 30}, std::pair{30, plain->height() - 30}, std::pair{plain->width() - 30, 200}})
    EXPECT_LT(Luma(dialog->GetPixel(x, y)), 0.65f * Luma(plain->GetPixel(x, y)) + 0.01f) << x << "," << y;

  // Half way through the cover: the corners are covered, the centre still shows the scene.
  engine::Color centre = fade->GetPixel(cx, cy), before = plain->GetPixel(cx, cy);
  EXPECT_NEAR(centre.r, before.r, 0.02f);
  EXPECT_NEAR(centre.g, before.g, 0.02f);
  EXPECT_NEAR(centre.b, before.b, 0.02f);
  for (auto [x, y] : {std::pair{5, 5}, std::pair{fade->width() - 5, fade->height() - 5}}) {
    engine::Color c = fade->GetPixel(x, y);
    EXPECT_LT(Luma(c), 0.1f) << x << "," << y;
  }
}

TEST(GameMainTest, TheSetUpRegistersEveryScene) {
  testsupport::TempFolder folder("dewlets-scenes");
  auto game = SetUpGame(folder.path());
  for (const char* scene : {"Initialize", "Splash", "Title", "Home", "Search", "Collect", "Library"})
    EXPECT_TRUE(engine::SceneManager::IsRegistered(scene)) << scene;
  EXPECT_NE(game->embeddedServer(), nullptr);
  EXPECT_EQ(game->baseUrl().rfind("http://127.0.0.1:", 0), 0u) << game->baseUrl();
}

TEST(GameMainTest, AnUnknownFirstSceneIsAUsageError) {
  Dewlets::RegisterScreens();
  Dewlets::GameOptions o;
  o.headless = true;
  o.startScene = "Nowhere";
  EXPECT_EQ(Dewlets::RunGame(o), 2);
  o.startScene = "Initialize";  // the system scene is never a first screen
  EXPECT_EQ(Dewlets::RunGame(o), 2);
}

}  // namespace
