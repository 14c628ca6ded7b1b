// Content updates end to end: the game server offers new content from its data folder, one
// title visit's update downloads it and the client shows it without being rebuilt; a second
// visit downloads nothing; content the server drops leaves the cache and the packaged picture
// comes back.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <filesystem>
#include <thread>

#include "engine/core/App.h"
#include "engine/render/Display.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/menus/MulchButtonDialog.h"
#include "tests/support/ContentServer.h"
#include "engine/render/Sprite.h"
#include "engine/resources/BundleCache.h"
#include "engine/resources/Resources.h"
#include "game/api/AppWebAccess.h"
#include "game/content/ContentUpdate.h"
#include "server/GameServer.h"
#include "tests/support/TempFolder.h"
#include "vantic/core/SystemUtility.h"
#include "vantic/data/FileAccessor.h"
#include "vantic/resources/UResources.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kAquarium = "Home/Background/aquarium";

class ContentUpdateTest : public ::testing::Test {
 protected:
  ContentUpdateTest() {
    fs::copy(fs::path(DEWLETS_BUILD_RESOURCES) / "ServerData", data_, fs::copy_options::recursive);
    Vantic::FileAccessor::SetStoragePath(tmp_ / "storage");
    engine::BundleCache::SetSharedFolder(tmp_ / "bundles");
    Vantic::UResources::Clear();
    engine::Resources::ClearOverrides();
  }
  ~ContentUpdateTest() override {
    server_.reset();
    engine::Resources::ClearOverrides();
    Vantic::UResources::Clear();
    Vantic::FileAccessor::SetStoragePath({});
    engine::BundleCache::SetSharedFolder({});
    AppWebAccess::SetHostUrl("");
  }
  void Offer(const std::string& catalogue) {
    server_.reset();
    std::ofstream(data_ / "content" / "catalogue.json") << catalogue;
    server::ServerConfig c = server::EmbeddedConfig((tmp_ / "server").string());
    fs::create_directories(tmp_ / "server");
    c.data_dir = data_.string();
    c.log_requests = false;
    server_ = std::make_unique<server::GameServer>(c);
    server_->Start();
    AppWebAccess::SetHostUrl(server_->base_url());
  }
  // One title visit's update; returns the files it downloaded.
  int Visit() {
    bool done = false;
    ContentUpdate* update = ContentUpdate::Run([&] { done = true; });
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done && std::chrono::steady_clock::now() < until) {
      app_.Step(1.0f / 60.0f);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(done);
    return update ? update->downloaded() : -1;
  }
  static int AquariumWidth() {
    auto sprite = engine::Resources::Load<engine::Sprite>(kAquarium);
    return sprite ? static_cast<int>(sprite->rect().width) : 0;
  }

  testsupport::TempFolder tmp_{"dewlets-content"};
  fs::path data_ = tmp_ / "data";
  engine::App app_;
  std::unique_ptr<server::GameServer> server_;
};

TEST_F(ContentUpdateTest, NewContentShowsAfterOneVisitASecondVisitFetchesNothingDroppedContentGoes) {
  const int packaged = AquariumWidth();
  ASSERT_EQ(packaged, 1334);
  // The server's content replaces the aquarium with a 96-pixel picture (the talk sign's).
  fs::copy_file(fs::path(DEWLETS_BUILD_RESOURCES) / "Home/UI/talk_sign.png", data_ / "content" / "small.png");
  Offer(R"({"format":1,"assets":[{"file":"small.png","resource_path":"Home/Background/aquarium"}]})");
  EXPECT_EQ(Visit(), 1);
  EXPECT_EQ(AquariumWidth(), 96);

  Vantic::UResources::Clear();
  engine::Resources::ClearOverrides();  // as after a restart of the game
  EXPECT_EQ(Visit(), 0);
  EXPECT_EQ(AquariumWidth(), 96);

  Offer(R"({"format":1,"assets":[]})");
  EXPECT_EQ(Visit(), 0);
  EXPECT_EQ(AquariumWidth(), packaged);
  EXPECT_FALSE(fs::exists(fs::path(Vantic::UResources::AssetCacheDirectory()) / "small.png"));
}

TEST_F(ContentUpdateTest, OfflineTheFilesCheckedLastTimeStillServeAndNothingBlocks) {
  Offer(R"({"format":1,"assets":[{"file":"aquarium_winter.png","resource_path":"Home/Background/aquarium"}]})");
  EXPECT_EQ(Visit(), 1);
  EXPECT_EQ(AquariumWidth(), 1334);
  auto winter = engine::Resources::FindFile(typeid(engine::Sprite), kAquarium);
  ASSERT_TRUE(winter);
  EXPECT_EQ(winter->filename(), "aquarium_winter.png");

  server_.reset();  // offline
  engine::Resources::ClearOverrides();
  EXPECT_EQ(Visit(), 0);
  winter = engine::Resources::FindFile(typeid(engine::Sprite), kAquarium);
  ASSERT_TRUE(winter);
  EXPECT_EQ(winter->filename(), "aquarium_winter.png");
}

// A server whose file fails: the update waits on the retry / go-on dialog; retry tries again,
// going on leaves the packaged picture in place and lets the title move on.
TEST_F(ContentUpdateTest, AFailedDownloadAsksToRetryOrGoOnAndGoingOnNeverBlocksPlay) {
  testsupport::ContentServer files;
  const std::string bytes(50000, 'w');
  files.Publish("content/catalogue",
                R"({"format":1,"assets":[{"AssetType":4,"BundleName":"w.png","FileName":"w.png","Hash":")" +
                    Vantic::SystemUtility::ComputeHashMD5(std::string_view(bytes)) +
                    R"(","Size":50000,"ContentsList":[{"ResourcePath":"Home/Background/aquarium","AssetName":"w.png"}],)"
                    R"("DownloadFileInfo":{"FileType":4,"Path":"w.png","Hash":")" +
                    Vantic::SystemUtility::ComputeHashMD5(std::string_view(bytes)) + R"("}}]})");
  files.Publish("content/w.png", bytes, testsupport::ContentServer::Mode::Error500);
  AppWebAccess::SetHostUrl(files.Base());
  bool done = false;
  ContentUpdate* update = ContentUpdate::Run([&] { done = true; });
  auto waitFor = [&](const std::function<bool()>& pred) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!pred() && std::chrono::steady_clock::now() < until) {
      app_.Step(1.0f / 60.0f);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return pred();
  };
  ASSERT_TRUE(waitFor([&] { return update->errorDialog->IsShow(); }));
  EXPECT_EQ(files.Hits("content/w.png"), 1);
  app_.RunFor(0.5f);  // the dialog's show animation
  // DEWLETS_SHOT_DIR=folder keeps a picture of the screen at this point for a look.
  if (const char* keep = std::getenv("DEWLETS_SHOT_DIR")) {
    if (!app_.GetSystem<engine::RenderSystem>())
      app_.AddSystem<engine::RenderSystem>(engine::Display::Open(engine::DisplayOptions{}));
    app_.Step(1.0f / 60.0f);
    app_.GetSystem<engine::RenderSystem>()->SaveScreenshot((fs::path(keep) / "content_error.png").string());
  }

  update->errorDialog->decideButton->Press();  // retry: fails again, asks again
  ASSERT_TRUE(waitFor([&] { return files.Hits("content/w.png") == 2 && update->errorDialog->IsShow(); }));
  app_.RunFor(1.2f);  // past the button lock
  update->errorDialog->cancelButton->Press();  // go on without it
  ASSERT_TRUE(waitFor([&] { return done; }));
  EXPECT_EQ(update->downloaded(), 0);
  EXPECT_EQ(AquariumWidth(), 1334);
}

}  // namespace
