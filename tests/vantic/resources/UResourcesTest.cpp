/*
 * Drives resource loading by path, from packaged files and from asset bundles, and follows the
 * reference count of every bundle it takes. The helpers write a bundle file, describe it as list
 * data and start a request whose answer is collected in a shared record. Most tests then step the
 * app until that answer is in and compare counts, logs and loaded records. Answers that must come
 * at once are checked without stepping a frame. The last test runs without an app, to show that
 * the callback is answered even then.
 */
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/AssetBundleWriter.h"
#include "engine/resources/TextAsset.h"
#include "tests/vantic/resources/ResourcesFixture.h"
#include "vantic/resources/ResourcesSystem.h"
#include "vantic/resources/UResources.h"

using namespace Vantic;
using engine::TextAsset;
using resources_test::ResourcesFixture;

namespace {

class UResourcesTest : public ResourcesFixture {
 protected:
  // A bundle file in the cache folder holding one text asset.
  AssetData CachedBundle(const std::string& name, const std::string& text, const std::string& resourcePath = {}) {
    // The file name must be the one `Listed` builds from the same name, or the returned data would
    // point at nothing. The folder already ends in a slash, so plain joining gives a full path.
    engine::AssetBundleWriter w;
    w.Add("line.txt", text);
    EXPECT_TRUE(w.WriteFile(UResources::AssetCacheDirectory() + name + ".bundle"));
    return Listed(name, resourcePath);
  }
  // Only describes a bundle and writes no file, which lets tests ask for missing or broken ones.
  // Without a resource path the contents list stays empty, so registering the data maps no path to
  // the bundle.
  static AssetData Listed(const std::string& name, const std::string& resourcePath = {}) {
    AssetData a;
    a.AssetType = AssetData::Type::CompressedAssetBundle;
    a.BundleName = name;
    a.FileName = name + ".bundle";
    if (!resourcePath.empty()) a.ContentsList.push_back({resourcePath, "line.txt"});
    return a;
  }
  // Starts a bundle load; the answer lands in `out` (with `done` set).
  struct Answer {
    // Tells a null answer, which means failure, from no answer yet.
    bool done = false;
    UResources::BundlePtr bundle;
  };
  std::shared_ptr<Answer> Request(const AssetData& a) {
    // Held by the callback as well, so an answer that comes after a failed assertion has left the
    // test still writes to live memory.
    auto answer = std::make_shared<Answer>();
    UResources::LoadAssetBundle(a, [answer](UResources::BundlePtr b) {
      answer->bundle = std::move(b);
      answer->done = true;
    });
    return answer;
  }
};

TEST_F(UResourcesTest, PackagedPathLoadsBeforeLoadReturns) {
  Resource("Texts/hello.txt", "hello");
  std::shared_ptr<TextAsset> got;
  bool called = false;
  auto handle = UResources::Load<TextAsset>("Texts/hello", [&](const std::string& path, std::shared_ptr<TextAsset> a) {
    EXPECT_EQ(path, "Texts/hello");
    got = std::move(a);
    called = true;
  });
  EXPECT_TRUE(called);
  // The work is already over, so there is no running routine for the handle to stand for.
  EXPECT_FALSE(handle);
  ASSERT_TRUE(got);
  EXPECT_EQ(got->text(), "hello");

  engine::LogCapture log;
  called = false;
  UResources::Load<TextAsset>("Texts/missing", [&](const std::string&, std::shared_ptr<TextAsset> a) {
    EXPECT_FALSE(a);
    called = true;
  });
  EXPECT_TRUE(called);
  // Drops what the missing file above may have logged, so the empty log below speaks only for the
  // call without a callback.
  log.Clear();
  UResources::Load<TextAsset>("Texts/missing", nullptr);  // no callback: nothing is loaded at all
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(UResourcesTest, PackagedAsyncLoadAnswersOnALaterFrame) {
  Resource("Texts/hello.txt", "later");
  std::shared_ptr<TextAsset> got;
  bool called = false;
  auto handle = UResources::LoadAsync<TextAsset>("Texts/hello", [&](const std::string&, std::shared_ptr<TextAsset> a) {
    got = std::move(a);
    called = true;
  });
  EXPECT_TRUE(handle.IsRunning());
  EXPECT_FALSE(called);
  ASSERT_TRUE(app_.RunUntil([&] { return called; }, 1.0f));
  ASSERT_TRUE(got);
  EXPECT_EQ(got->text(), "later");
  // The routines ran on the on-demand system object, which survives scene loads.
  ASSERT_NE(ResourcesSystem::Instance(), nullptr);
  EXPECT_EQ(ResourcesSystem::Instance()->gameObject()->name(), "ResourcesSystem");
  // The async load above has already created the system object, so there is nothing left to
  // create.
  EXPECT_FALSE(ResourcesSystem::Create());
  // False here does not mean the address was refused: the next line reads it back.
  EXPECT_FALSE(UResources::Initialize("https://cdn.example/"));
  EXPECT_EQ(UResources::baseUrl(), "https://cdn.example/");
}

TEST_F(UResourcesTest, CacheFolderIsUnderPersistentDataWithATrailingSlash) {
  EXPECT_EQ(UResources::AssetCacheDirectory(), (root_ / "storage").string() + "/Asset/");
  UResources::SetCacheDirectoryName("Other");
  EXPECT_EQ(UResources::AssetCacheDirectory(), (root_ / "storage").string() + "/Other/");
  // The name belongs to the class and not to this test, so it goes back to the "Asset" that the
  // first check expects.
  UResources::SetCacheDirectoryName("Asset");
}

TEST_F(UResourcesTest, RegisteredPathIsServedFromItsBundleAndGivesItBack) {
  UResources::RegistAssetData(CachedBundle("texts", "from the bundle", "Texts/line"));
  // The first registration of a path wins.
  UResources::RegistAssetData(Listed("other", "Texts/line"));
  std::shared_ptr<TextAsset> got;
  bool called = false;
  auto handle = UResources::Load<TextAsset>("Texts/line", [&](const std::string&, std::shared_ptr<TextAsset> a) {
    got = std::move(a);
    called = true;
  });
  // Unlike a packaged path, a bundle path is still loading when the call returns, so the handle is
  // live and the callback is pending.
  EXPECT_TRUE(handle);
  EXPECT_FALSE(called);
  ASSERT_TRUE(app_.RunUntil([&] { return called; }, 2.0f));
  ASSERT_TRUE(got);
  EXPECT_EQ(got->text(), "from the bundle");
  EXPECT_EQ(UResources::GetLoadedAssetBundle("texts"), nullptr);  // its reference was given back

  // Kept loaded when asked to.
  called = false;
  UResources::Load<TextAsset>("Texts/line", [&](const std::string&, std::shared_ptr<TextAsset>) { called = true; },
                              false);
  ASSERT_TRUE(app_.RunUntil([&] { return called; }, 2.0f));
  auto record = UResources::GetLoadedAssetBundle("texts");
  ASSERT_TRUE(record);
  EXPECT_EQ(record->RefCount(), 1);
  EXPECT_TRUE(record->IsFromMemory());
}

TEST_F(UResourcesTest, TwoLoadsWhilePendingShareOneRecordCountedTwice) {
  AssetData a = CachedBundle("shared", "x");
  // No frame runs between the two requests, so the second one meets the first still loading.
  auto first = Request(a);
  auto second = Request(a);
  EXPECT_TRUE(UResources::IsAssetBundleLoading("shared"));
  ASSERT_TRUE(app_.RunUntil([&] { return first->done && second->done; }, 2.0f));
  ASSERT_TRUE(first->bundle);
  EXPECT_EQ(first->bundle, second->bundle);
  EXPECT_EQ(first->bundle->RefCount(), 2);
  // Two requests need two unloads: the first takes the count from 2 to 1 and the record stays
  // listed, the second takes it to 0 and drops it.
  UResources::UnloadAssetBundle("shared");
  EXPECT_EQ(UResources::GetLoadedAssetBundle("shared"), first->bundle);
  UResources::UnloadAssetBundle("shared");
  EXPECT_EQ(UResources::GetLoadedAssetBundle("shared"), nullptr);
  // The answers still hold the record, so it can be asked after it left the list; holding the
  // pointer does not keep the bundle loaded.
  EXPECT_FALSE(first->bundle->IsValid());

  // A load of a loaded bundle answers at once and counts one more.
  auto again = Request(a);
  // This load starts over from the file and counts 1. The next request finds it loaded, is
  // answered without a frame and makes it 2.
  ASSERT_TRUE(app_.RunUntil([&] { return again->done; }, 2.0f));
  auto now = Request(a);
  EXPECT_TRUE(now->done);
  EXPECT_EQ(now->bundle->RefCount(), 2);
}

TEST_F(UResourcesTest, UnloadingInTheFirstAnswerLeavesTheSecondLoadItsBundle) {
  AssetData a = CachedBundle("shared", "x");
  // Both requests must be counted before the first callback runs: 2 less this unload leaves 1.
  // Counting each caller only when it is answered would reach 0 here and hand the second caller a
  // dead bundle.
  UResources::LoadAssetBundle(a, [](UResources::BundlePtr b) {
    ASSERT_TRUE(b);
    UResources::UnloadAssetBundle(b->Name());
  });
  auto second = Request(a);
  ASSERT_TRUE(app_.RunUntil([&] { return second->done; }, 2.0f));
  ASSERT_TRUE(second->bundle);
  EXPECT_TRUE(second->bundle->IsValid());
  EXPECT_EQ(second->bundle->RefCount(), 1);
}

TEST_F(UResourcesTest, DependenciesAreHeldAndAFailedOneDoesNotHoldTheBundleBack) {
  auto manifest = std::make_shared<engine::BundleManifest>();
  // Covers three kinds of dependency: one that loads, one whose file has bad contents, and one
  // found neither in the manifest nor among the registered data.
  engine::BundleInfo main{"main", {}, 0, {"good", "broken", "unlisted"}};
  manifest->Add(main);
  manifest->Add({"good", {}, 0, {}});
  manifest->Add({"broken", {}, 0, {}});
  UResources::SetAssetBundleManifest(manifest);
  UResources::RegistAssetData(CachedBundle("main", "m"));
  UResources::RegistAssetData(CachedBundle("good", "g"));
  // The file has to exist, so that the load fails on its contents and not on the check for a
  // missing file.
  Write(UResources::AssetCacheDirectory() + "broken.bundle", "not a bundle");
  UResources::RegistAssetData(Listed("broken"));  // "unlisted" is never registered

  engine::LogCapture log;
  auto answer = Request(Listed("main"));
  ASSERT_TRUE(app_.RunUntil([&] { return answer->done; }, 2.0f));
  ASSERT_TRUE(answer->bundle);
  ASSERT_NE(UResources::GetAssetBundleError("broken"), nullptr);
  EXPECT_NE(UResources::GetAssetBundleError("broken")->find("not a valid asset bundle"), std::string::npos);
  auto good = UResources::GetLoadedAssetBundle("good");
  ASSERT_TRUE(good);
  // The one reference is the one taken for "main"; nobody asked for "good" directly.
  EXPECT_EQ(good->RefCount(), 1);

  UResources::UnloadAssetBundle("main");  // gives back the dependencies' references too
  EXPECT_EQ(UResources::GetLoadedAssetBundle("main"), nullptr);
  EXPECT_EQ(UResources::GetLoadedAssetBundle("good"), nullptr);

  // A request whose own bundle fails gives back what it took on its dependencies.
  auto failing = std::make_shared<engine::BundleManifest>();
  // Only the manifest is replaced. The registration and file of "good" from above still serve as
  // the dependency.
  failing->Add({"doomed", {}, 0, {"good"}});
  failing->Add({"good", {}, 0, {}});
  UResources::SetAssetBundleManifest(failing);
  Write(UResources::AssetCacheDirectory() + "doomed.bundle", "not a bundle either");
  auto doomed = Request(Listed("doomed"));
  ASSERT_TRUE(app_.RunUntil([&] { return doomed->done; }, 2.0f));
  EXPECT_FALSE(doomed->bundle);
  EXPECT_EQ(UResources::GetLoadedAssetBundle("good"), nullptr) << "the dependency's reference went back";

  // The next request of the failed bundle says it retries.
  log.Clear();
  auto retry = Request(Listed("broken"));
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "retry asset bundle loading request. bundleName=broken beforeError="), 1);
  ASSERT_TRUE(app_.RunUntil([&] { return retry->done; }, 2.0f));
  EXPECT_FALSE(retry->bundle);
}

TEST_F(UResourcesTest, MissingOrEscapingCacheFilesFailAtOnce) {
  engine::LogCapture log;
  // No frame is stepped: the file check is made inside the call, and the callback gets null before
  // it returns.
  auto missing = Request(Listed("nothing"));
  EXPECT_TRUE(missing->done);
  EXPECT_FALSE(missing->bundle);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "no exists load request file. path=" +
                                                     UResources::AssetCacheDirectory() + "nothing.bundle bundleName=nothing"),
            1);

  // A file name from a downloaded list may not leave the cache folder.
  Write(root_ / "storage/secret.bundle", "x");
  AssetData escape = Listed("escape");
  escape.FileName = "../secret.bundle";
  auto refused = Request(escape);
  EXPECT_TRUE(refused->done);
  EXPECT_FALSE(refused->bundle);
  // Nor may a download path leave the base address.
  UResources::Initialize("https://cdn.example");
  // One path climbs with "..", one is absolute and one climbs with backslashes; each must be
  // answered inside the call.
  for (const char* path : {"../secret.bundle", "/etc/passwd", "a\\..\\b.bundle"}) {
    AssetData remote;
    remote.AssetType = AssetData::Type::DefaultAssetBundle;
    remote.BundleName = "remote";
    remote.DownloadFileInfo.Path = path;
    auto answer = Request(remote);
    EXPECT_TRUE(answer->done) << path;
    EXPECT_FALSE(answer->bundle) << path;
  }

  // A registered path whose bundle cannot be loaded gives the callback nothing.
  UResources::RegistAssetData(Listed("nothing", "Texts/gone"));
  bool called = false;
  UResources::Load<TextAsset>("Texts/gone", [&](const std::string&, std::shared_ptr<TextAsset> a) {
    EXPECT_FALSE(a);
    called = true;
  });
  EXPECT_TRUE(called);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "failed load AssetBundle. path=Texts/gone bundle=nothing"), 1);
}

TEST_F(UResourcesTest, DefaultBundlesComeThroughTheVersionedCache) {
  engine::AssetBundleWriter w;
  w.Add("line.txt", "cached");
  // The same bytes go into the served file and into the manifest entry, so what is described
  // matches what is downloaded.
  auto bytes = w.Build();
  Write(root_ / "server/chara.bundle", std::string(bytes.begin(), bytes.end()));
  auto manifest = std::make_shared<engine::BundleManifest>();
  manifest->Add(engine::BundleManifest::Describe("chara", bytes));
  UResources::SetAssetBundleManifest(manifest);
  // The root is an absolute path, so this makes a file address ending in a slash, to which
  // "server/chara.bundle" is added.
  UResources::Initialize("file://" + root_.string() + "/");

  AssetData a;
  a.AssetType = AssetData::Type::DefaultAssetBundle;
  a.BundleName = "chara";
  a.DownloadFileInfo.Path = "server/chara.bundle";
  auto answer = Request(a);
  ASSERT_TRUE(app_.RunUntil([&] { return answer->done; }, 2.0f));
  ASSERT_TRUE(answer->bundle);
  // Default bundles are not opened from memory, unlike the compressed ones in the tests above.
  EXPECT_FALSE(answer->bundle->IsFromMemory());
  // The cache is asked with the hash the manifest gives for this name, so the stored version has
  // to be the described one.
  EXPECT_TRUE(engine::BundleCache::Shared().IsVersionCached("chara", UResources::GetAssetBundleHash("chara")));
  // The asset was added as "line.txt" and is found without its extension.
  EXPECT_EQ(answer->bundle->Bundle()->LoadAsset<TextAsset>("line")->text(), "cached");
  // Drops the bundle although its one reference was never given back and the answer still points
  // to the record.
  UResources::UnloadAssetBundleAll();
  EXPECT_EQ(UResources::GetLoadedAssetBundle("chara"), nullptr);
}

}  // namespace

namespace {

// A plain test without the fixture, so no app is there to step a routine. The callback still gets
// its null, so a caller waiting for it is not left hanging.
TEST(UResourcesWithoutApp, AnAsyncLoadThatCannotRunAnswersAtOnce) {
  engine::LogCapture log;
  bool called = false;
  auto handle = UResources::LoadAsync<TextAsset>("Texts/any", [&](const std::string&, std::shared_ptr<TextAsset> a) {
    EXPECT_FALSE(a);
    called = true;
  });
  EXPECT_FALSE(handle);
  EXPECT_TRUE(called);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "needs a running app"), 1);
}

}  // namespace
