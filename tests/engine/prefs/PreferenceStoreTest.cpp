/*
 * Tests the preference store against real files in a fresh folder per test. Values live in memory
 * until Save writes them, and a second store opened on the same path shows what reached the disk.
 * Damage is tested by writing altered or hand-built file images and opening them: the store must
 * start empty, log the problem and keep the bad file under another name. The last test covers the
 * static Prefs facade, which places a plain and a secure store in one folder.
 */
#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>

#include <openssl/sha.h>
#include <sys/stat.h>

#include "engine/core/Debug.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Prefs.h"
#include "tests/engine/prefs/TempFolder.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::PreferenceStore;
using engine::PrefType;
using prefs_test::TempFolder;

namespace {

std::filesystem::path StoreFile(const TempFolder& dir) { return dir / PreferenceStore::kFileName; }

TEST(PreferenceStore, EveryTypeRoundTripsThroughTheFile) {
  TempFolder dir;
  const std::string longText(100000, 'x');
  // The explicit length keeps the embedded NUL; without it the string would end after "a".
  const std::string withNul("a\0b", 3);
  {
    PreferenceStore s(StoreFile(dir));
    s.SetString("empty", "");
    s.SetString("jp", "デューレット");
    s.SetString("nul", withNul);
    s.SetString("long", longText);
    s.SetString("", "empty key");
    s.SetInt("min", INT_MIN);
    s.SetInt("max", INT_MAX);
    s.SetFloat("tenth", 0.1f);
    s.SetFloat("negzero", -0.0f);
    s.SetFloat("inf", std::numeric_limits<float>::infinity());
    s.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    s.SetInt("replaced", 1);
    // A key holds one value of one type, so this replaces the int stored just before.
    s.SetString("replaced", "now a string");
    ASSERT_TRUE(s.Save());
  }
  PreferenceStore r(StoreFile(dir));
  EXPECT_FALSE(r.loadedDamagedFile());
  EXPECT_EQ(r.GetString("empty", "default"), "");
  EXPECT_EQ(r.GetString("jp"), "デューレット");
  EXPECT_EQ(r.GetString("nul"), withNul);
  EXPECT_EQ(r.GetString("long"), longText);
  EXPECT_EQ(r.GetString(""), "empty key");
  EXPECT_EQ(r.GetInt("min"), INT_MIN);
  EXPECT_EQ(r.GetInt("max"), INT_MAX);
  EXPECT_EQ(r.GetFloat("tenth"), 0.1f);
  // -0.0f == 0.0f is true, so only the sign bit shows that the negative zero survived.
  EXPECT_TRUE(std::signbit(r.GetFloat("negzero")));
  EXPECT_TRUE(std::isinf(r.GetFloat("inf")));
  EXPECT_TRUE(std::isnan(r.GetFloat("nan")));
  EXPECT_EQ(r.TypeOf("replaced"), PrefType::String);
  // Thirteen sets were made, but "replaced" was set twice, which leaves 12 keys.
  EXPECT_EQ(r.Keys().size(), 12u);
}

TEST(PreferenceStore, MissingOrOtherTypeGivesTheDefault) {
  TempFolder dir;
  PreferenceStore s(StoreFile(dir));
  s.SetInt("n", 5);
  s.SetString("s", "text");
  EXPECT_EQ(s.GetInt("absent", 7), 7);
  // There is no conversion between types: the int 5 is not read as 5.0f, and the caller's default
  // comes back.
  EXPECT_EQ(s.GetFloat("n", 2.5f), 2.5f);
  EXPECT_EQ(s.GetString("n", "d"), "d");
  EXPECT_EQ(s.GetInt("s", -1), -1);
  EXPECT_TRUE(s.HasKey("n"));
  EXPECT_FALSE(s.HasKey("absent"));
  EXPECT_EQ(s.TypeOf("absent"), PrefType::None);
}

TEST(PreferenceStore, ChangesReachTheDiskOnlyOnSave) {
  TempFolder dir;
  PreferenceStore s(StoreFile(dir));
  s.SetInt("a", 1);
  s.SetInt("b", 2);
  ASSERT_TRUE(s.Save());
  s.DeleteKey("a");
  s.SetInt("c", 3);
  // The deletion of "a" and the new "c" exist only in memory here, so a second store still sees
  // the keys of the last save.
  EXPECT_EQ(PreferenceStore(StoreFile(dir)).Keys(), (std::vector<std::string>{"a", "b"}));
  ASSERT_TRUE(s.Save());
  EXPECT_EQ(PreferenceStore(StoreFile(dir)).Keys(), (std::vector<std::string>{"b", "c"}));
  s.DeleteAll();
  s.Reload();  // unsaved removal is dropped
  EXPECT_EQ(s.Keys().size(), 2u);
  s.DeleteAll();
  ASSERT_TRUE(s.Save());
  EXPECT_TRUE(PreferenceStore(StoreFile(dir)).Keys().empty());
}

TEST(PreferenceStore, SaveLeavesOneOwnerOnlyFileAndClearsDeadWritersTemporaries) {
  TempFolder dir;
  std::filesystem::path nested = dir / "a/b";
  // A temporary left by a writer that was killed (no process has this id).
  std::filesystem::create_directories(nested);
  prefs_test::WriteBytes(nested / "prefs.dat.tmp.999999999", {1, 2, 3});
  // A link planted at our own temporary name is replaced, never written through.
  prefs_test::WriteBytes(dir / "victim", {'v'});
  // The temporary's name ends in the process id, so this link sits exactly where Save will create
  // its own file.
  std::filesystem::create_symlink(dir / "victim", nested / ("prefs.dat.tmp." + std::to_string(::getpid())));
  PreferenceStore s(nested / PreferenceStore::kFileName);
  s.SetString("k", "v");
  ASSERT_TRUE(s.Save());
  // Had Save followed the link, the target would now hold preference data instead of 'v'.
  EXPECT_EQ(prefs_test::ReadBytes(dir / "victim"), std::vector<uint8_t>{'v'});
  EXPECT_EQ(prefs_test::FolderNames(nested), std::vector<std::string>{"prefs.dat"});
  struct stat st {};
  ASSERT_EQ(::stat((nested / "prefs.dat").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(PreferenceStore, SaveThatTheDiskRefusesKeepsTheValuesAndSaysWhy) {
  TempFolder dir;
  // A regular file stands where the store needs a folder, so saving fails whatever the user's
  // permissions are.
  prefs_test::WriteBytes(dir / "notafolder", {0});
  PreferenceStore s(dir / "notafolder" / PreferenceStore::kFileName);
  s.SetInt("k", 4);
  LogCapture log;
  EXPECT_FALSE(s.Save());
  EXPECT_GE(log.Count(LogLevel::Error), 1);
  EXPECT_EQ(s.GetInt("k"), 4);
}

// Builds a file image around `body` with a correct checksum, so damage past the checksum shows.
std::vector<uint8_t> ImageWithBody(uint32_t count, const std::vector<uint8_t>& body, uint32_t version = 1) {
  // The header takes 56 bytes: 8 of magic, 4 of version, 4 of entry count, 8 of body size and 32
  // of SHA-256. Numbers are little-endian, and the checksum covers only the body, so a wrong
  // version or count can be tested with a matching checksum.
  std::vector<uint8_t> out = {'D', 'W', 'P', 'R', 'E', 'F', 'S', '\n'};
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  u32(version);
  u32(count);
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(static_cast<uint64_t>(body.size()) >> (8 * i)));
  uint8_t d[SHA256_DIGEST_LENGTH];
  SHA256(body.data(), body.size(), d);
  out.insert(out.end(), d, d + sizeof d);
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

// Encodes one entry as a type byte, a 4-byte little-endian key length, the key bytes and a 4-byte
// value. IntEntry("a", 1) gives 1, 1 0 0 0, 'a', 1 0 0 0, ten bytes in all. Another type number
// can be passed to build an entry the store does not know.
std::vector<uint8_t> IntEntry(const std::string& key, int32_t v, uint8_t type = 1) {
  std::vector<uint8_t> e = {type};
  uint32_t n = static_cast<uint32_t>(key.size());
  for (int i = 0; i < 4; ++i) e.push_back(static_cast<uint8_t>(n >> (8 * i)));
  e.insert(e.end(), key.begin(), key.end());
  for (int i = 0; i < 4; ++i) e.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
  return e;
}

std::vector<uint8_t> Concat(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(PreferenceStore, DamagedFileOpensEmptyAndIsKeptAside) {
  TempFolder good;
  PreferenceStore g(StoreFile(good));
  g.SetInt("one", 1);
  g.SetString("two", "2");
  const std::vector<uint8_t> valid = g.Serialize();

  auto truncated = valid;
  truncated.pop_back();
  auto flippedBody = valid;
  flippedBody.back() ^= 0x01;
  auto flippedSum = valid;
  // Offset 24 is the first checksum byte: 8 of magic + 4 of version + 4 of count + 8 of size.
  flippedSum[24] ^= 0x80;
  auto appended = valid;
  appended.push_back(0);
  const auto e1 = IntEntry("a", 1);
  // The first six cases are not well-formed images or fail the size or checksum test. The later
  // ones carry a correct checksum, so they reach the checks on version, count, type and keys. The
  // last claims a key of 0x7fffffff bytes while a single byte follows.
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"empty file", {}},
      {"plain text", {'h', 'e', 'l', 'l', 'o'}},
      {"cut short", truncated},
      {"flipped value byte", flippedBody},
      {"flipped checksum", flippedSum},
      {"trailing byte", appended},
      {"future version", ImageWithBody(1, e1, 2)},
      {"count larger than entries", ImageWithBody(2, e1)},
      {"count smaller than entries", ImageWithBody(0, e1)},
      {"unknown value type", ImageWithBody(1, IntEntry("a", 1, 9))},
      {"repeated key", ImageWithBody(2, Concat(e1, e1))},
      {"key longer than the body", ImageWithBody(1, {1, 0xff, 0xff, 0xff, 0x7f, 'a'})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    prefs_test::WriteBytes(StoreFile(dir), c.bytes);
    LogCapture log;
    PreferenceStore s(StoreFile(dir));
    EXPECT_TRUE(s.loadedDamagedFile());
    EXPECT_TRUE(s.Keys().empty());
    EXPECT_EQ(log.Count(LogLevel::Error, "damaged"), 1);
    EXPECT_EQ(prefs_test::ReadBytes(StoreFile(dir).string() + ".corrupt"), c.bytes);
    // The damaged file was moved, not copied, so its old path is free for the next save.
    EXPECT_FALSE(std::filesystem::exists(StoreFile(dir)));
    // The store works normally afterwards.
    s.SetInt("fresh", 9);
    ASSERT_TRUE(s.Save());
    EXPECT_EQ(PreferenceStore(StoreFile(dir)).GetInt("fresh"), 9);
  }
}

TEST(PreferenceStore, EarlierKeptCopiesAreNeverOverwritten) {
  TempFolder dir;
  prefs_test::WriteBytes(StoreFile(dir), {'f', 'i', 'r', 's', 't'});
  PreferenceStore a(StoreFile(dir));
  // Puts a second damaged file at the same path, so that Reload has to keep it while the name
  // ending in .corrupt is already taken.
  prefs_test::WriteBytes(StoreFile(dir), {'s', 'e', 'c', 'o', 'n', 'd'});
  a.Reload();
  EXPECT_EQ(prefs_test::ReadBytes(StoreFile(dir).string() + ".corrupt"), (std::vector<uint8_t>{'f', 'i', 'r', 's', 't'}));
  EXPECT_EQ(prefs_test::ReadBytes(StoreFile(dir).string() + ".corrupt.1"),
            (std::vector<uint8_t>{'s', 'e', 'c', 'o', 'n', 'd'}));
}

TEST(Prefs, FacadeKeepsValuesInTheChosenFolderAcrossRestarts) {
  TempFolder dir;
  engine::Prefs::SetFolder(dir.path());
  EXPECT_EQ(engine::Prefs::folder(), dir.path());
  engine::Prefs::SetInt("runs", engine::Prefs::GetInt("runs") + 1);
  engine::Prefs::secure().SetString("uuid", "abc");
  ASSERT_TRUE(engine::Prefs::Save());
  // Closing makes the reads below come from disk, not from values still in memory.
  engine::Prefs::Close();  // as at the next start of the game
  EXPECT_EQ(engine::Prefs::GetInt("runs"), 1);
  EXPECT_EQ(engine::Prefs::secure().GetString("uuid"), "abc");
  EXPECT_TRUE(std::filesystem::exists(dir / "prefs.dat"));
  EXPECT_TRUE(std::filesystem::exists(dir / "prefs.secret"));
  // The folder is static state and outlives this test, so it is reset before the temporary folder
  // is removed.
  engine::Prefs::SetFolder({});
}

}  // namespace
