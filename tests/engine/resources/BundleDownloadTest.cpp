// Bundle downloads over HTTP from a real server on loopback.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

#include <httplib.h>

#include "engine/core/App.h"
#include "engine/core/Debug.h"
#include "engine/resources/AssetBundleWriter.h"
#include "engine/resources/BundleCache.h"
#include "engine/resources/BundleManifest.h"
#include "engine/resources/Download.h"
#include "engine/resources/TextAsset.h"
#include "tests/engine/resources/ResourceFixture.h"
#include "tests/support/ContentServer.h"

using namespace engine;

namespace {

// Published bundles at /bundles/<name>.bundle on the shared content server; anything else is a 404.
class BundleServer {
 public:
  void Publish(const std::string& name, const std::vector<uint8_t>& bytes) {
    content_.Publish(Path(name), std::string(bytes.begin(), bytes.end()));
  }
  std::string Url(const std::string& name) const { return content_.Base(Path(name)); }
  // Counts requests to the whole server, so a test with one published bundle can tell a cache hit
  // from a fetch by whether the number moves.
  int hits() const { return content_.TotalHits(); }

 private:
  // Publish and Url both go through here, so a bundle is served at the address the tests ask for.
  static std::string Path(const std::string& name) { return "bundles/" + name + ".bundle"; }
  testsupport::ContentServer content_;
};

// Network I/O takes wall time: frames are stepped with a short real pause between them.
bool StepUntil(App& app, const std::function<bool()>& done, double wallSeconds = 10.0) {
  // The steady clock is not moved by changes to the system time. Past the limit the function
  // returns false, so a request that hangs fails its test instead of blocking the run.
  auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    // Game time advances by a fixed 1/60 s, however long the pause really took.
    app.Step(1.0f / 60.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

std::vector<uint8_t> BundleSaying(const std::string& text) {
  AssetBundleWriter w;
  w.Add("line.txt", text);
  return w.Build();
}

Hash128 VersionOf(const std::vector<uint8_t>& b) { return BundleManifest::Describe("x", b).hash; }

TEST(BundleDownload, OverHttpTheCacheFetchesOnlyWhenTheVersionChanges) {
  resources_test::TempFolder dir;
  BundleServer server;
  BundleCache cache(dir / "bundles");
  App app;
  // Returns the request once it has ended, loaded or failed; callers look at its bundle or error.
  auto get = [&](const Hash128& version) {
    auto op = cache.LoadFromCacheOrDownload(server.Url("chara"), "chara", version);
    EXPECT_TRUE(StepUntil(app, [&] { return op->isDone(); }));
    return op;
  };
  const auto v1 = BundleSaying("first"), v2 = BundleSaying("second");
  server.Publish("chara", v1);
  auto a = get(VersionOf(v1));
  ASSERT_TRUE(a->bundle()) << a->error();
  EXPECT_EQ(a->bundle()->LoadAsset<TextAsset>("line")->text(), "first");
  EXPECT_EQ(a->progress(), 1.0f);
  EXPECT_EQ(server.hits(), 1);

  EXPECT_EQ(get(VersionOf(v1))->bundle()->LoadAsset<TextAsset>("line")->text(), "first");
  EXPECT_EQ(server.hits(), 1) << "a cached version is not fetched again";

  // The address stays the same; it is the new version in the request that makes the cached copy
  // stale, and the hit count goes from 1 to 2.
  server.Publish("chara", v2);
  EXPECT_EQ(get(VersionOf(v2))->bundle()->LoadAsset<TextAsset>("line")->text(), "second");
  EXPECT_EQ(server.hits(), 2);
  EXPECT_EQ(cache.CachedVersion("chara"), VersionOf(v2));
}

TEST(BundleDownload, HttpErrorsAndRefusedAddressesEndTheRequestWithTheirReason) {
  resources_test::TempFolder dir;
  BundleServer server;
  BundleCache cache(dir / "bundles");
  App app;
  LogCapture log;
  // This version was never stored or published, so the cache has to ask the server, and the 404
  // ends up in the error text.
  auto missing = cache.LoadFromCacheOrDownload(server.Url("absent"), "absent", VersionOf(BundleSaying("x")));
  ASSERT_TRUE(StepUntil(app, [&] { return missing->isDone(); }));
  EXPECT_EQ(missing->bundle(), nullptr);
  EXPECT_NE(missing->error().find("404"), std::string::npos) << missing->error();

  // Plain http is refused for hosts other than loopback, without any traffic.
  auto plain = Download::Start("http://example.invalid/a.bundle");
  // The host is loopback, so it is the ftp scheme that gets this one refused.
  auto other = Download::Start("ftp://127.0.0.1/a.bundle");
  ASSERT_TRUE(StepUntil(app, [&] { return plain->isDone() && other->isDone(); }));
  EXPECT_FALSE(plain->succeeded());
  EXPECT_NE(other->error().find("unsupported address"), std::string::npos);
}

TEST(BundleDownload, WithoutARunningAppANetworkDownloadFailsAtOnce) {
  // No App exists in this test, so there are no frames to finish the download on. Start has to
  // return a request that is already done and carries its error.
  auto d = Download::Start("http://127.0.0.1:9/a.bundle");
  EXPECT_TRUE(d->isDone());
  EXPECT_NE(d->error().find("running app"), std::string::npos);
}

}  // namespace
