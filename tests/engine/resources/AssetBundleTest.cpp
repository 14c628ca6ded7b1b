/*
 * Writes bundles with AssetBundleWriter and reads them back with AssetBundle, from memory, from a
 * file and over several frames. SampleBundle supplies one intact bundle with text, JSON, a
 * picture, raw bytes and an empty asset. For damage that a checksum would otherwise catch first,
 * Forge, Entry and Join put an image together byte by byte and give it a matching checksum.
 * Failures are judged by a null result and by the warning that goes with it, so the message texts
 * are part of what is tested.
 */
#include <gtest/gtest.h>

#include <cstring>

#include <openssl/evp.h>

#include "engine/core/App.h"
#include "engine/core/Debug.h"
#include "engine/render/Texture.h"
#include "engine/resources/AssetBundle.h"
#include "engine/resources/AssetBundleWriter.h"
#include "engine/resources/BundleManifest.h"
#include "engine/resources/JsonAsset.h"
#include "engine/resources/TextAsset.h"
#include "tests/engine/resources/ResourceFixture.h"

using namespace engine;
using resources_test::TempFolder;

namespace {

// The order of the Add calls matters, because the test of asset names expects the same order back.
// EXPECT is used since ASSERT cannot return from a function that has a result.
std::vector<uint8_t> SampleBundle() {
  AssetBundleWriter w;
  EXPECT_TRUE(w.Add("texts/intro.txt", "いらっしゃい"));
  EXPECT_TRUE(w.Add("settings/sound.json", R"({"volume": 0.5})"));
  EXPECT_TRUE(w.Add("chara/chara_12.png", resources_test::TinyPng()));
  // The explicit length is needed because the data starts with a zero byte, which would end a
  // plain C string at once.
  EXPECT_TRUE(w.Add("raw", std::string_view("\0\1\2", 3)));
  EXPECT_TRUE(w.Add("empty.bytes", ""));
  return w.Build();
}

TEST(AssetBundle, WrittenBundleReadsBackByNameWithOrWithoutExtension) {
  auto bytes = SampleBundle();
  auto b = AssetBundle::LoadFromMemory(bytes, "sample");
  ASSERT_TRUE(b);
  EXPECT_EQ(b->name(), "sample");
  EXPECT_EQ(b->GetAllAssetNames(),
            (std::vector<std::string>{"texts/intro.txt", "settings/sound.json", "chara/chara_12.png", "raw", "empty.bytes"}));
  EXPECT_EQ(b->LoadAsset<TextAsset>("texts/intro")->text(), "いらっしゃい");
  // Both temporaries live until the end of the expression, so the first is still held when the
  // second is requested and the two pointers must match.
  EXPECT_EQ(b->LoadAsset<TextAsset>("texts/intro.txt"), b->LoadAsset<TextAsset>("texts/intro")) << "shared while held";
  EXPECT_EQ((*b->LoadAsset<JsonAsset>("settings/sound")->data())["volume"], 0.5);
  EXPECT_EQ(b->LoadAsset<Texture>("chara/chara_12")->width(), 2);
  // An asset of size zero still loads as an object, which sets it apart from a missing one.
  EXPECT_EQ(b->LoadAsset<TextAsset>("empty")->bytes().size(), 0u);
  auto raw = b->GetAssetBytes("raw");
  ASSERT_TRUE(raw);
  EXPECT_EQ(std::vector<uint8_t>(raw->begin(), raw->end()), (std::vector<uint8_t>{0, 1, 2}));
  // The hash a loaded bundle reports must equal the one BundleManifest computes from the same
  // bytes, or the two could not be compared.
  EXPECT_EQ(b->contentHash(), BundleManifest::Describe("sample", bytes).hash);
  EXPECT_TRUE(b->contentHash().isValid());

  TempFolder dir;
  AssetBundleWriter w;
  w.Add("a.txt", "A");
  ASSERT_TRUE(w.WriteFile(dir / "one.bundle"));
  auto fromFile = AssetBundle::LoadFromFile(dir / "one.bundle");
  ASSERT_TRUE(fromFile);
  // With no name given, the bundle takes the file name without its extension.
  EXPECT_EQ(fromFile->name(), "one");
  EXPECT_EQ(fromFile->LoadAsset<TextAsset>("a")->text(), "A");
}

// Asking for the wrong type must not convert or guess: the caller gets null, and the warning names
// the kind that was found. The picture is requested by both its short and its full name, so both
// ways of looking it up are covered.
TEST(AssetBundle, WrongKindsAndMissingNamesGiveNullWithAWarning) {
  auto b = AssetBundle::LoadFromMemory(SampleBundle(), "sample");
  struct Case {
    const char* what;
    std::function<bool()> load;
    const char* warning;
  } cases[] = {
      {"picture as text by short name", [&] { return !b->LoadAsset<TextAsset>("chara/chara_12"); }, "of kind Texture"},
      {"picture as text by full name", [&] { return !b->LoadAsset<TextAsset>("chara/chara_12.png"); }, "of kind Texture"},
      {"text as picture", [&] { return !b->LoadAsset<Texture>("texts/intro"); }, "of kind TextAsset"},
      {"absent", [&] { return !b->LoadAsset<TextAsset>("texts/outro"); }, "has no asset"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh capture for each case, so the count of 1 cannot include warnings from the case
    // before.
    LogCapture log;
    EXPECT_TRUE(c.load());
    EXPECT_EQ(log.Count(LogLevel::Warning, c.warning), 1);
  }
}

TEST(AssetBundle, AssetsTakenBeforeUnloadStayValid) {
  auto b = AssetBundle::LoadFromMemory(SampleBundle(), "sample");
  auto text = b->LoadAsset<TextAsset>("texts/intro");
  // Unload closes the bundle for further requests, but an asset already handed out keeps its own
  // hold on its content. Later calls on the bundle are still allowed and answer with null or an
  // empty list.
  b->Unload();
  EXPECT_FALSE(b->isLoaded());
  EXPECT_EQ(text->text(), "いらっしゃい");
  LogCapture log;
  EXPECT_EQ(b->LoadAsset<TextAsset>("texts/intro"), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Warning, "unloaded"), 1);
  EXPECT_TRUE(b->GetAllAssetNames().empty());
}

TEST(AssetBundleWriter, RefusesNamesThatCouldLeaveAFolderAndRepeats) {
  AssetBundleWriter w;
  LogCapture log;
  EXPECT_TRUE(w.Add("ok.txt", "1"));
  EXPECT_FALSE(w.Add("ok.txt", "2"));
  EXPECT_FALSE(w.Add("../up.txt", "3"));
  EXPECT_FALSE(w.Add("", "4"));
  // A name's length is stored in two bytes, at most 65535, so 70000 characters cannot be written.
  EXPECT_FALSE(w.Add(std::string(70000, 'a'), "5"));
  // Refused entries leave the writer as it was, with the first "ok.txt" still in place.
  EXPECT_EQ(w.count(), 1u);
  EXPECT_EQ(log.Count(LogLevel::Warning), 4);
}

// A bundle image around a hand-made table and data, with a correct checksum, so that damage
// behind the checksum is what the reader sees.
std::vector<uint8_t> Forge(uint32_t count, const std::vector<uint8_t>& table, const std::vector<uint8_t>& data,
                           uint32_t version = 1) {
  // The header is 8 bytes of signature, 4 of version, 4 of count, 8 each for the table and data
  // sizes and 32 of digest, 64 in all. Table and data follow it.
  std::vector<uint8_t> out = {'D', 'W', 'B', 'U', 'N', 'D', 'L', 'E'};
  // Writes the lowest byte first, whatever the machine's own order: le(1, 4) gives 01 00 00 00.
  auto le = [&](uint64_t v, int n) {
    for (int i = 0; i < n; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  le(version, 4);
  le(count, 4);
  le(table.size(), 8);
  le(data.size(), 8);
  std::vector<uint8_t> body = table;
  body.insert(body.end(), data.begin(), data.end());
  unsigned char d[32];
  unsigned int n = 0;
  // SHA-256 over table and data only. The header is not covered, so a forged version or count
  // still passes the checksum and reaches the check meant for it.
  EVP_Digest(body.data(), body.size(), d, &n, EVP_sha256(), nullptr);
  out.insert(out.end(), d, d + 32);
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

// One table record: two bytes of name length, the name, then offset and size with eight bytes
// each, low byte first. Entry("a", 0, 2) takes 2 + 1 + 8 + 8 = 19 bytes. Offsets count from the
// start of the data, not of the file.
std::vector<uint8_t> Entry(const std::string& name, uint64_t offset, uint64_t size) {
  std::vector<uint8_t> e;
  e.push_back(static_cast<uint8_t>(name.size()));
  e.push_back(static_cast<uint8_t>(name.size() >> 8));
  for (char c : name) e.push_back(static_cast<uint8_t>(c));
  for (int i = 0; i < 8; ++i) e.push_back(static_cast<uint8_t>(offset >> (8 * i)));
  for (int i = 0; i < 8; ++i) e.push_back(static_cast<uint8_t>(size >> (8 * i)));
  return e;
}

// Takes `a` by value, so it can grow the copy and leave the caller's vector alone.
std::vector<uint8_t> Join(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(AssetBundle, DamagedBundlesAreRejectedCleanly) {
  const auto good = SampleBundle();
  auto cut = good;
  cut.resize(cut.size() - 1);
  auto flippedData = good;
  // XOR with a nonzero mask always changes the byte, so the flip cannot turn out to be harmless.
  flippedData[flippedData.size() - 4] ^= 0x10;
  auto flippedTable = good;
  // Three bytes into the table is past the two length bytes and inside the first name, so the
  // sizes stay right and only the checksum can tell.
  flippedTable[AssetBundle::kHeaderSize + 3] ^= 0x01;
  auto extra = good;
  extra.push_back(0);
  const std::vector<uint8_t> data = {'x', 'y'};
  // With two bytes of data, offset 1 and size 2 end at 3, one too far. The huge size tests the
  // arithmetic: 1 + (2^64 - 1) wraps to 0, which a simple comparison of the sum would accept. A
  // count of 2 over a single record runs out of table, and a spare byte after the last record is
  // refused too.
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    // Part of the expected warning, which shows that the bundle was refused for this reason and
    // not by an earlier check.
    const char* why;
  } cases[] = {
      {"empty", {}, "not an asset bundle"},
      {"other file", {'P', 'K', 3, 4, 0, 0, 0, 0}, "not an asset bundle"},
      {"header only, cut", std::vector<uint8_t>(good.begin(), good.begin() + 40), "not an asset bundle"},
      {"last byte missing", cut, "truncated"},
      {"byte appended", extra, "truncated"},
      {"data byte flipped", flippedData, "checksum"},
      {"table byte flipped", flippedTable, "checksum"},
      {"newer format", Forge(1, Entry("a", 0, 2), data, 2), "format version"},
      {"asset past the data", Forge(1, Entry("a", 1, 2), data), "outside the data"},
      {"huge size wrapping around", Forge(1, Entry("a", 1, ~0ull), data), "outside the data"},
      {"same name twice", Forge(2, Join(Entry("a", 0, 1), Entry("a", 1, 1)), data), "twice"},
      {"name leaving the folder", Forge(1, Entry("../a", 0, 1), data), "\"..\" part"},
      {"count beyond the table", Forge(2, Entry("a", 0, 1), data), "cut short"},
      {"count absurd", Forge(0xffffffffu, Entry("a", 0, 1), data), "count"},
      {"table longer than its entries", Forge(1, Join(Entry("a", 0, 1), {0}), data), "after its last asset"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LogCapture log;
    EXPECT_EQ(AssetBundle::LoadFromMemory(c.bytes, "bad"), nullptr);
    // Counted before Validate runs, so the one warning comes from loading. Validate reports
    // through its return value, where an empty string means the bundle is sound.
    EXPECT_EQ(log.Count(LogLevel::Warning, c.why), 1);
    EXPECT_NE(AssetBundle::Validate(c.bytes), "");
  }
  EXPECT_EQ(AssetBundle::Validate(Forge(1, Entry("a", 0, 2), data)), "") << "the forger itself makes valid bundles";
}

TEST(AssetBundle, FileLoadsAsynchronouslyOnALaterFrame) {
  TempFolder dir;
  resources_test::WriteFile(dir / "s.bundle", SampleBundle());
  App app;
  // Starting the load does not finish it. The operation completes during a later Step, so code
  // waiting on it sees at least one frame pass.
  auto op = AssetBundle::LoadFromFileAsync(dir / "s.bundle", "s");
  EXPECT_FALSE(op->isDone());
  app.Step(0.016f);
  ASSERT_TRUE(op->isDone());
  ASSERT_TRUE(op->bundle());
  // Loading an asset from the finished bundle follows the same pattern and takes a Step of its
  // own.
  auto asset = op->bundle()->LoadAssetAsync<TextAsset>("texts/intro");
  EXPECT_FALSE(asset->isDone());
  app.Step(0.016f);
  ASSERT_TRUE(asset->isDone());
  EXPECT_EQ(asset->asset()->text(), "いらっしゃい");

  // A missing file also ends as a finished operation, with a null bundle and an error text.
  // Callers therefore have to check the bundle and not just isDone.
  auto missing = AssetBundle::LoadFromFileAsync(dir / "absent.bundle");
  app.Step(0.016f);
  EXPECT_TRUE(missing->isDone());
  EXPECT_EQ(missing->bundle(), nullptr);
  EXPECT_NE(missing->error(), "");
}

}  // namespace
