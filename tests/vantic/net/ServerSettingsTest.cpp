/*
 * Exercises how a server address is chosen: from a JSON asset through the shared
 * RequestServerInfo, and from a saved selection through DebugServerSettingsHandler. The fixture
 * makes a fresh temporary folder the resource root, so the asset exists only where a test writes
 * it. Settings, server info and request limits are static state, so they are reset before and
 * after each test. The handler tests need no asset: they pass settings built in code and a path
 * for the selection file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Debug.h"
#include "engine/resources/Resources.h"
#include "vantic/core/VanticException.h"
#include "vantic/net/DebugServerSettingsHandler.h"
#include "vantic/net/ReleaseServerSettingsHandler.h"
#include "vantic/net/RequestServerInfo.h"
#include "vantic/net/ServerSettings.h"
#include "vantic/net/WebAccess.h"

using Vantic::DebugServerSettingsHandler;
using Vantic::ServerSettings;

namespace {

namespace fs = std::filesystem;

class ServerSettingsTest : public ::testing::Test {
 protected:
  ServerSettingsTest() {
    static int counter = 0;
    // The process id keeps parallel runs apart, and the counter keeps the tests of one process
    // apart.
    dir_ = fs::temp_directory_path() / ("dewlets-netset-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "resources");
    engine::Resources::SetRoot(dir_ / "resources");
    Reset();
  }
  ~ServerSettingsTest() override {
    Reset();
    engine::Resources::SetRoot({});
    fs::remove_all(dir_);
  }
  // The missing-asset test depends on this: it expects Instance to throw, which a server info left
  // by an earlier test would prevent.
  static void Reset() {
    ServerSettings::Unload();
    Vantic::RequestServerInfo::Release();
    Vantic::WebAccess::ResetRequestSettings();
  }
  // An ofstream does not create folders, so the parents are made first. The temporary stream
  // closes at the end of its statement, so the text is written before the caller goes on.
  void Write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
  }
  // The order matters to the tests: index 0 is a, 1 is b and 2 is c.
  static ServerSettings Three() {
    ServerSettings s;
    s.release = {"release", "https://release.example/"};
    s.debugItems = {{"a", "https://a.example/"}, {"b", "https://b.example/"}, {"c", "https://c.example/"}};
    return s;
  }
  fs::path dir_;
};

TEST_F(ServerSettingsTest, ReleaseAddressComesFromTheAssetUnlessOneIsSet) {
  Write(dir_ / "resources/_Vantic/ServerSettings.json",
        R"({"release": {"label": "r", "serverUrl": "https://release.example/"},
            "debugItems": [{"label": "a", "serverUrl": "https://a.example/"}],
            "timeouts": {"connectTimeout": 3, "totalTimeout": 7, "lowSpeedTime": 4}})");
  auto& info = Vantic::RequestServerInfo::Instance();
  EXPECT_EQ(info.ServerUrl(), "https://release.example/");
  EXPECT_EQ(info.SettingsHandler().Uuid(), "");
  EXPECT_TRUE(info.SettingsHandler().GetDebugItems().empty()) << "the release handler offers no debug servers";
  EXPECT_EQ(info.SettingsHandler().GetUuid(0), "");
  // An address set by hand hides the one from the asset without replacing it, so clearing brings
  // the asset's address back.
  info.SetServerUrl("http://127.0.0.1:9/");
  EXPECT_EQ(info.ServerUrl(), "http://127.0.0.1:9/");
  info.ClearServerUrl();
  EXPECT_EQ(info.ServerUrl(), "https://release.example/");

  // The time limits of every access come from the same asset.
  auto limits = Vantic::WebAccess::RequestSettings();
  EXPECT_EQ(limits.connectTimeout, 3.0f);
  EXPECT_EQ(limits.totalTimeout, 7.0f);
  EXPECT_EQ(limits.lowSpeedTime, 4.0f);
}

TEST_F(ServerSettingsTest, MissingAssetStopsWithAClearMessage) {
  engine::LogCapture quiet;
  try {
    Vantic::RequestServerInfo::Instance();
    FAIL() << "no exception";
  } catch (const Vantic::VanticException& e) {
    EXPECT_NE(std::string(e.what()).find("_Vantic/ServerSettings"), std::string::npos) << e.what();
  }
  // Without the asset, accesses use the engine's limits.
  EXPECT_EQ(Vantic::WebAccess::RequestSettings().totalTimeout, engine::WebRequestSettings{}.totalTimeout);
}

TEST_F(ServerSettingsTest, DebugSelectionSwitchesClampsAndKeepsIdentifiers) {
  const auto path = (dir_ / "cache/Vantic.DebugServerSettingsHandler").string();
  DebugServerSettingsHandler h(Three(), path);
  EXPECT_EQ(h.ServerUrl(), "https://a.example/");
  EXPECT_EQ(h.Uuid(), "");
  ASSERT_EQ(h.data().serverData.size(), 3u);
  EXPECT_EQ(h.data().serverData[1].serverUrl, "https://b.example/");

  h.SwitchDebugServerUrl(7, "id-a");  // past the end: the last server; the id stays with the one left
  EXPECT_EQ(h.data().index, 2);
  EXPECT_EQ(h.GetUuid(0), "id-a");
  EXPECT_EQ(h.ServerUrl(), "https://c.example/");
  // -3 is clamped to 0. The id goes to index 2, the server being left, so the "id-a" stored at 0
  // is untouched and becomes the current id again.
  h.SwitchDebugServerUrl(-3, "id-c");
  EXPECT_EQ(h.data().index, 0);
  EXPECT_EQ(h.GetUuid(2), "id-c");
  EXPECT_EQ(h.Uuid(), "id-a");
  EXPECT_EQ(h.GetUuid(9), "");

  auto items = h.GetDebugItems();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[2].label, "c");
}

TEST_F(ServerSettingsTest, DebugSelectionFileIsOwnerOnlyAndReadBack) {
  const auto path = (dir_ / "cache/Vantic.DebugServerSettingsHandler").string();
  {
    // The scope ends the first handler before the second is built, so whatever the second knows
    // was read from the file.
    DebugServerSettingsHandler h(Three(), path);
    h.SwitchDebugServerUrl(1, "secret-a");
    h.Save();
  }
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  // The mask drops the file type bits. The file holds identifiers, so group and others must get no
  // access.
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  DebugServerSettingsHandler again(Three(), path);
  EXPECT_EQ(again.data().index, 1);
  EXPECT_EQ(again.ServerUrl(), "https://b.example/");
  EXPECT_EQ(again.GetUuid(0), "secret-a");

  // A selection past the servers now configured falls back to the first; one that is not JSON is
  // replaced by a fresh selection; neither shows the identifiers in the log.
  engine::LogCapture log;
  ServerSettings two = Three();
  // The saved index is 1, but a single server leaves only index 0 valid.
  two.debugItems.resize(1);
  EXPECT_EQ(DebugServerSettingsHandler(two, path).data().index, 0);
  Write(path, "{not json");
  DebugServerSettingsHandler fresh(Three(), path);
  EXPECT_EQ(fresh.data().index, 0);
  EXPECT_EQ(fresh.GetUuid(0), "");
  for (const auto& line : log.lines()) EXPECT_EQ(line.text.find("secret"), std::string::npos) << line.text;
}

TEST_F(ServerSettingsTest, WithoutDebugServersTheReleaseAddressIsUsed) {
  ServerSettings none = Three();
  none.debugItems.clear();
  DebugServerSettingsHandler h(none, (dir_ / "cache/x").string());
  EXPECT_EQ(h.ServerUrl(), "https://release.example/");
  EXPECT_EQ(h.Uuid(), "");
  // There is no server entry to keep the id in, so it is dropped and Uuid stays empty.
  h.SwitchDebugServerUrl(2, "lost");
  EXPECT_EQ(h.ServerUrl(), "https://release.example/");
  EXPECT_EQ(h.Uuid(), "");

  Vantic::ReleaseServerSettingsHandler release(none);
  EXPECT_EQ(release.ServerUrl(), "https://release.example/");
}

}  // namespace
