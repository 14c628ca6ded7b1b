/*
 * Checks how the JSON list of published bundles is read, queried and written back. Parse gives a
 * manifest with a hash, a size and dependency names per bundle; asking for an unknown name gives
 * an unset hash or an empty list. Bad input is handled at two levels: an unusable entry is dropped
 * and the rest kept, while text of the wrong overall shape yields no manifest. A manifest can also
 * be packed into a bundle and loaded back as an asset.
 */
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/resources/AssetBundle.h"
#include "engine/resources/AssetBundleWriter.h"
#include "engine/resources/BundleManifest.h"

using namespace engine;

namespace {

const char* kHashA = "00112233445566778899aabbccddeeff";
// Parse accepts upper-case digits, and ToString gives them back in lower case.
const char* kHashB = "FFEEDDCCBBAA99887766554433221100";

TEST(BundleManifest, ParsesVersionsSizesAndDependencies) {
  std::string text = std::string(R"({"format": 1, "bundles": [
    {"name": "chara", "hash": ")") + kHashA + R"(", "size": 5000, "dependencies": ["common", "shaders"]},
    {"name": "common", "hash": ")" + kHashB + R"(", "size": 10, "dependencies": ["shaders"]},
    {"name": "shaders", "hash": ")" + kHashA + R"(", "size": 0},
    {"name": "solo", "hash": ")" + kHashB + R"(", "size": 1, "dependencies": null, "unknown": 1}]})";
  auto m = BundleManifest::Parse(text);
  ASSERT_TRUE(m);
  EXPECT_EQ(m->GetAllAssetBundles(), (std::vector<std::string>{"chara", "common", "shaders", "solo"}));
  EXPECT_EQ(m->GetAssetBundleHash("chara").ToString(), kHashA);
  EXPECT_EQ(m->GetAssetBundleHash("common").ToString(), "ffeeddccbbaa99887766554433221100");
  EXPECT_FALSE(m->GetAssetBundleHash("absent").isValid());
  EXPECT_EQ(m->Find("chara")->size, 5000u);
  EXPECT_EQ(m->GetDirectDependencies("chara"), (std::vector<std::string>{"common", "shaders"}));
  // Every bundle needed, each once, those needed by others first.
  EXPECT_EQ(m->GetAllDependencies("chara"), (std::vector<std::string>{"shaders", "common"}));
  // A null dependency list counts as an empty one, and the unknown key beside it is ignored.
  EXPECT_TRUE(m->GetAllDependencies("solo").empty());
  EXPECT_TRUE(m->GetAllDependencies("absent").empty());

  auto again = BundleManifest::Parse(m->ToJson());
  ASSERT_TRUE(again);
  EXPECT_EQ(again->GetAllAssetBundles(), m->GetAllAssetBundles());
  EXPECT_EQ(again->GetAllDependencies("chara"), m->GetAllDependencies("chara"));
  EXPECT_EQ(again->GetAssetBundleHash("common"), m->GetAssetBundleHash("common"));
}

TEST(BundleManifest, ADependencyCycleIsCutWithAWarning) {
  auto m = BundleManifest::Parse(std::string(R"({"bundles": [
    {"name": "a", "hash": ")") + kHashA + R"(", "size": 1, "dependencies": ["b"]},
    {"name": "b", "hash": ")" + kHashA + R"(", "size": 1, "dependencies": ["c"]},
    {"name": "c", "hash": ")" + kHashA + R"(", "size": 1, "dependencies": ["a", "b"]}]})");
  ASSERT_TRUE(m);
  LogCapture log;
  // a leads to b and b to c; c points back at a and b, which are still being visited, so both
  // links are dropped. c is then finished first and b next.
  EXPECT_EQ(m->GetAllDependencies("a"), (std::vector<std::string>{"c", "b"}));
  EXPECT_GE(log.Count(LogLevel::Warning, "depends on itself"), 1);
}

TEST(BundleManifest, UnusableEntriesAreSkippedWithAWarning) {
  // Each entry has one defect, and `why` is a piece of the warning it must cause. The two hash
  // cases differ: one has 31 digits, the other 32 characters with a g among them.
  struct Case {
    const char* what;
    std::string entry;
    const char* why;
  } cases[] = {
      {"name leaving the folder", R"({"name": "../x", "hash": "00112233445566778899aabbccddeeff", "size": 1})", "\"..\""},
      {"absolute name", R"({"name": "/x", "hash": "00112233445566778899aabbccddeeff", "size": 1})", "absolute"},
      {"no name", R"({"hash": "00112233445566778899aabbccddeeff", "size": 1})", "no name"},
      {"short hash", R"({"name": "x", "hash": "00112233445566778899aabbccddeef", "size": 1})", "32 hexadecimal"},
      {"hash not hex", R"({"name": "x", "hash": "0011223344556677889gaabbccddeeff", "size": 1})", "32 hexadecimal"},
      {"negative size", R"({"name": "x", "hash": "00112233445566778899aabbccddeeff", "size": -1})", "size"},
      {"fractional size", R"({"name": "x", "hash": "00112233445566778899aabbccddeeff", "size": 1.5})", "size"},
      {"dependencies not a list",
       R"({"name": "x", "hash": "00112233445566778899aabbccddeeff", "size": 1, "dependencies": "y"})", "not a list"},
      {"unsafe dependency",
       R"({"name": "x", "hash": "00112233445566778899aabbccddeeff", "size": 1, "dependencies": ["a\\b"]})", "backslash"},
      {"repeated name", R"({"name": "kept", "hash": "00112233445566778899aabbccddeeff", "size": 9})", "twice"},
      {"not an object", R"("x")", "not an object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LogCapture log;
    // The good entry comes first, so for the repeated name size 2 wins over the later size 9.
    auto m = BundleManifest::Parse(
        R"({"bundles": [{"name": "kept", "hash": "00112233445566778899aabbccddeeff", "size": 2}, )" + c.entry + "]}");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->GetAllAssetBundles(), std::vector<std::string>{"kept"});
    EXPECT_EQ(m->Find("kept")->size, 2u);
    EXPECT_EQ(log.Count(LogLevel::Warning, c.why), 1);
  }
}

TEST(BundleManifest, TextThatIsNoManifestIsRejected) {
  // In order: no text, no JSON, a list at the top, no bundles key, bundles that are not a list,
  // and a format number that is not accepted.
  for (const char* text : {"", "not json", "[1, 2]", R"({"bundle": []})", R"({"bundles": {}})",
                           R"({"format": 2, "bundles": []})"}) {
    SCOPED_TRACE(text);
    LogCapture log;
    EXPECT_FALSE(BundleManifest::Parse(text));
    EXPECT_EQ(log.Count(LogLevel::Warning, "rejected"), 1);
  }
}

TEST(BundleManifest, TravelsInsideABundleAsAnAsset) {
  BundleManifest m;
  AssetBundleWriter content;
  content.Add("a.txt", "a");
  auto contentBytes = content.Build();
  ASSERT_TRUE(m.Add(BundleManifest::Describe("content", contentBytes, {"base"})));
  AssetBundleWriter w;
  w.Add("AssetBundleManifest.manifest", m.ToJson());
  auto bundle = AssetBundle::LoadFromMemory(w.Build(), "manifest");
  auto loaded = bundle->LoadAsset<BundleManifest>("AssetBundleManifest");
  ASSERT_TRUE(loaded);
  // Describe works on raw bytes and contentHash on an opened bundle; both must give the same hash
  // for the same content.
  EXPECT_EQ(loaded->GetAssetBundleHash("content"), AssetBundle::LoadFromMemory(contentBytes, "c")->contentHash());
  EXPECT_EQ(loaded->Find("content")->size, contentBytes.size());
  // base has no entry of its own in this manifest; the dependency name is kept all the same.
  EXPECT_EQ(loaded->GetDirectDependencies("content"), std::vector<std::string>{"base"});
}

}  // namespace
