/*
 * Publishes small bundles as files in one temporary folder and loads them through a BundleCache
 * that keeps its copies in another. A test builds bytes with BundleSaying, derives their version
 * with VersionOf, then either seeds the cache through Store or lets Get request them and step the
 * app until the request ends. The outcome is read from the request's bundle or error, from the
 * cached files and from captured warnings. Changing or deleting a published file between two
 * requests shows whether the second came from the server or the cache.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "engine/core/App.h"
#include "engine/core/Debug.h"
#include "engine/resources/AssetBundleWriter.h"
#include "engine/resources/BundleCache.h"
#include "engine/resources/BundleManifest.h"
#include "engine/resources/TextAsset.h"
#include "tests/engine/resources/ResourceFixture.h"

using namespace engine;
using resources_test::TempFolder;

namespace {

// Different texts give bundles with different hashes, which is what makes "first" and "second" two
// versions of one bundle.
std::vector<uint8_t> BundleSaying(const std::string& text) {
  AssetBundleWriter w;
  w.Add("texts/line.txt", text);
  return w.Build();
}

// The version depends on the bytes alone: the name passed here is "x", yet the tests use the
// result for bundles called chara.
Hash128 VersionOf(const std::vector<uint8_t>& bundle) { return BundleManifest::Describe("x", bundle).hash; }

// A bundle server made of a folder, reached with file:// addresses; a cache in another folder.
class BundleCacheTest : public ::testing::Test {
 protected:
  std::string Url(const std::string& name) { return "file://" + (server / (name + ".bundle")).string(); }
  void Publish(const std::string& name, const std::vector<uint8_t>& bytes) {
    resources_test::WriteFile(server / (name + ".bundle"), bytes);
  }
  // A size of 0 leaves the length unchecked; a nonzero one is compared with the length of the
  // downloaded bundle.
  std::shared_ptr<AssetBundleRequest> Get(const std::string& name, const Hash128& version, uint64_t size = 0) {
    auto op = cache.LoadFromCacheOrDownload(Url(name), name, version, size);
    EXPECT_FALSE(op->isDone()) << "never finishes inside the call";
    EXPECT_TRUE(app.RunUntil([&] { return op->isDone(); }, 1.0f));
    return op;
  }
  static std::string LineOf(const AssetBundleRequest& op) {
    return op.bundle() ? std::string(op.bundle()->LoadAsset<TextAsset>("texts/line")->text()) : "<none>";
  }

  // Order matters: cache is built from a path inside cacheDir, and destruction runs backwards, so
  // app ends before the cache and the folders go.
  TempFolder server, cacheDir;
  BundleCache cache{cacheDir / "bundles"};
  App app;
};

TEST_F(BundleCacheTest, AMatchingVersionIsReusedAndAChangedOneReplacesIt) {
  const auto v1 = BundleSaying("first");
  const auto v2 = BundleSaying("second");
  Publish("chara", v1);
  EXPECT_TRUE(cache.ready());
  ASSERT_TRUE(cache.availableBytes());
  EXPECT_GT(*cache.availableBytes(), v1.size());
  EXPECT_FALSE(cache.IsVersionCached("chara", VersionOf(v1)));

  auto first = Get("chara", VersionOf(v1), v1.size());
  EXPECT_EQ(LineOf(*first), "first");
  EXPECT_TRUE(cache.IsVersionCached("chara", VersionOf(v1)));
  struct stat st {};
  ASSERT_EQ(::stat(cache.PathFor("chara")->c_str(), &st), 0);
  // The mask drops the file type bits; 0600 leaves reading and writing to the owner alone.
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // The server no longer has it: the same version must come from the cache.
  std::filesystem::remove(server / "chara.bundle");
  auto reused = Get("chara", VersionOf(v1));
  EXPECT_EQ(LineOf(*reused), "first");

  // A new version is fetched and replaces the cached one.
  Publish("chara", v2);
  auto replaced = Get("chara", VersionOf(v2));
  EXPECT_EQ(LineOf(*replaced), "second");
  EXPECT_EQ(cache.CachedVersion("chara"), VersionOf(v2));
  EXPECT_EQ(resources_test::ReadFile(*cache.PathFor("chara")), v2);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(cacheDir / "bundles"), {}), 1) << "no leftovers";
}

TEST_F(BundleCacheTest, ADownloadThatIsNotTheVersionAskedForIsRefusedAndTheCacheKept) {
  const auto v1 = BundleSaying("first");
  const auto v2 = BundleSaying("second");
  ASSERT_TRUE(cache.Store("chara", v1, VersionOf(v1)));
  Publish("chara", v1);  // the server still serves the old bundle
  LogCapture log;
  auto op = Get("chara", VersionOf(v2));
  EXPECT_EQ(op->bundle(), nullptr);
  EXPECT_NE(op->error().find("not version"), std::string::npos);
  EXPECT_EQ(cache.CachedVersion("chara"), VersionOf(v1));

  // An unset version skips the version check, so only the size, one byte more than is served, can
  // fail this load.
  auto wrongSize = Get("chara", Hash128{}, v1.size() + 1);
  EXPECT_EQ(wrongSize->bundle(), nullptr);
  EXPECT_NE(wrongSize->error().find("bytes, not"), std::string::npos);

  Publish("broken", std::vector<uint8_t>(100, 7));
  auto damaged = Get("broken", VersionOf(v1));
  EXPECT_NE(damaged->error().find("damaged"), std::string::npos);

  auto absent = Get("absent", VersionOf(v1));
  EXPECT_NE(absent->error().find("no file"), std::string::npos);
  EXPECT_EQ(log.Count(LogLevel::Warning, "could not be loaded"), 4);
}

TEST_F(BundleCacheTest, ADamagedCachedCopyIsRemovedAndFetchedAgain) {
  const auto v1 = BundleSaying("first");
  ASSERT_TRUE(cache.Store("chara", v1, VersionOf(v1)));
  auto damaged = v1;
  damaged.back() ^= 1;  // same header, so it still claims the version
  // Written straight to the path, because Store would refuse these bytes.
  resources_test::WriteFile(*cache.PathFor("chara"), damaged);
  Publish("chara", v1);
  LogCapture log;
  auto op = Get("chara", VersionOf(v1));
  EXPECT_EQ(LineOf(*op), "first");
  EXPECT_EQ(log.Count(LogLevel::Warning, "is damaged; it is removed"), 1);
  EXPECT_EQ(resources_test::ReadFile(*cache.PathFor("chara")), v1);
}

TEST_F(BundleCacheTest, StoreOnlyKeepsIntactBundlesOfTheirOwnVersion) {
  const auto v1 = BundleSaying("first");
  LogCapture log;
  // Three refusals: another bundle's hash, an unset hash, and bytes that are no bundle. Each logs
  // one warning, and none leaves an entry behind.
  EXPECT_FALSE(cache.Store("chara", v1, VersionOf(BundleSaying("other"))));
  EXPECT_FALSE(cache.Store("chara", v1, Hash128{}));
  EXPECT_FALSE(cache.Store("chara", std::vector<uint8_t>{1, 2, 3}, VersionOf(v1)));
  EXPECT_FALSE(cache.CachedVersion("chara"));
  EXPECT_EQ(log.Count(LogLevel::Warning, "not cached"), 3);
  EXPECT_TRUE(cache.Store("chara", v1, VersionOf(v1)));
  EXPECT_TRUE(cache.Remove("chara"));
  EXPECT_FALSE(cache.Remove("chara"));
}

TEST_F(BundleCacheTest, AnUnversionedBundleIsLoadedButNeverCached) {
  const auto v1 = BundleSaying("loose");
  Publish("loose", v1);
  auto op = Get("loose", Hash128{});
  EXPECT_EQ(LineOf(*op), "loose");
  EXPECT_FALSE(std::filesystem::exists(*cache.PathFor("loose")));
}

TEST_F(BundleCacheTest, HostileBundleNamesNeverTouchTheDisk) {
  const auto v1 = BundleSaying("x");
  // The explicit length keeps the zero byte; built from the literal alone, that string would end
  // at "a".
  for (const std::string& name : std::vector<std::string>{"../escape", "/abs", "a\\b", "", std::string("a\0b", 3), "a/../../b"}) {
    SCOPED_TRACE(name);
    LogCapture log;
    EXPECT_FALSE(cache.PathFor(name));
    EXPECT_FALSE(cache.Store(name, v1, VersionOf(v1)));
    auto op = cache.LoadFromCacheOrDownload(Url("x"), name, VersionOf(v1));
    app.Step(0.016f);
    ASSERT_TRUE(op->isDone());
    EXPECT_EQ(op->bundle(), nullptr);
    // PathFor, Store and the load each refuse the name, hence at least three warnings.
    EXPECT_GE(log.Count(LogLevel::Warning, "refused cached bundle name"), 3);
  }
  EXPECT_FALSE(std::filesystem::exists(cacheDir / "escape.bundle"));
  EXPECT_FALSE(std::filesystem::exists(cacheDir.path().parent_path() / "b.bundle"));
}

TEST_F(BundleCacheTest, ClearRemovesEveryCachedBundle) {
  const auto v1 = BundleSaying("x");
  ASSERT_TRUE(cache.Store("a", v1, VersionOf(v1)));
  // A name with a slash can be cached too, and Clear has to drop it along with the plain one.
  ASSERT_TRUE(cache.Store("deep/b", v1, VersionOf(v1)));
  cache.Clear();
  EXPECT_FALSE(cache.CachedVersion("a"));
  EXPECT_FALSE(cache.CachedVersion("deep/b"));
}

}  // namespace
