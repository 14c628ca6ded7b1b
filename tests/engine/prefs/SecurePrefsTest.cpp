/*
 * Tests the store that encrypts values and hides key names on top of a plain PreferenceStore,
 * using a secret kept in a file of its own. Writes go through the secure store, while the plain
 * store beneath is used to inspect or alter the stored text. A changed or misplaced value must
 * read as the caller's default and log an error. The last tests cover the secret itself: its
 * creation, reuse, damage, and a folder that cannot hold it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

#include <openssl/evp.h>
#include <sys/stat.h>

#include "engine/core/Debug.h"
#include "engine/prefs/InstallSecret.h"
#include "engine/prefs/SecurePrefs.h"
#include "tests/engine/prefs/TempFolder.h"

using engine::InstallSecret;
using engine::LogCapture;
using engine::LogLevel;
using engine::PreferenceStore;
using engine::SecurePrefs;
using prefs_test::TempFolder;

namespace {

// One install: the engine store and the scrambling store over it, as the game opens them.
struct Install {
  explicit Install(const TempFolder& dir)
      : store(dir / PreferenceStore::kFileName),
        secret(InstallSecret::LoadOrCreate(dir / InstallSecret::kFileName)),
        secure(store, secret) {}
  PreferenceStore store;
  InstallSecret secret;
  // Must stay the last member: members are built in declaration order, and this one is constructed
  // from the other two.
  SecurePrefs secure;
};

bool Contains(const std::vector<uint8_t>& hay, std::string_view needle) {
  return std::search(hay.begin(), hay.end(), needle.begin(), needle.end()) != hay.end();
}

// EVP_DecodeBlock returns a multiple of 3 and counts padding as zero bytes, so the '=' signs are
// subtracted. "AA==" decodes to 3 bytes, less 2, which leaves 1. The input must be valid Base64
// and at least two characters long, because a failed decode returns -1 and the count looks at the
// last two characters.
std::vector<uint8_t> FromBase64(const std::string& s) {
  std::vector<uint8_t> out(s.size());
  int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(s.data()), static_cast<int>(s.size()));
  out.resize(static_cast<size_t>(n) - std::count(s.end() - 2, s.end(), '='));
  return out;
}

std::string ToBase64(const std::vector<uint8_t>& b) {
  // Every 3 bytes or part of them become 4 characters, plus one for the NUL that EVP_EncodeBlock
  // appends. For 4 bytes that is 4 * 2 + 1 = 9; the call returns 8, and the resize drops the NUL.
  std::string out(4 * ((b.size() + 2) / 3) + 1, '\0');
  int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), b.data(), static_cast<int>(b.size()));
  out.resize(static_cast<size_t>(n));
  return out;
}

TEST(SecurePrefs, ValuesSurviveARestartAndTheFileRevealsNeitherKeysNorValues) {
  TempFolder dir;
  {
    Install i(dir);
    i.secure.SetString("uuid", "player-id-0123456789");
    i.secure.SetInt("backGroundState", -42);
    i.secure.SetFloat("bgmVolume", 0.25f);
    i.secure.SetString("empty", "");
    ASSERT_TRUE(i.secure.Save());
  }
  Install again(dir);
  EXPECT_EQ(again.secure.GetString("uuid"), "player-id-0123456789");
  EXPECT_EQ(again.secure.GetInt("backGroundState"), -42);
  EXPECT_EQ(again.secure.GetFloat("bgmVolume"), 0.25f);
  EXPECT_TRUE(again.secure.HasKey("empty"));
  EXPECT_EQ(again.secure.GetString("empty", "d"), "");
  EXPECT_EQ(again.secure.GetString("absent", "false"), "false");

  auto file = prefs_test::ReadBytes(dir / PreferenceStore::kFileName);
  for (const char* plain : {"uuid", "player-id", "backGroundState", "bgmVolume"}) EXPECT_FALSE(Contains(file, plain)) << plain;
  for (const std::string& k : again.store.Keys()) {
    // Stored names are 64 lowercase hex digits whatever the length of the real key, so they do not
    // give that length away either.
    EXPECT_EQ(k.size(), 64u);
    EXPECT_EQ(k.find_first_not_of("0123456789abcdef"), std::string::npos);
  }
}

TEST(SecurePrefs, TransformedKeysLetTheEngineStoreTestAndRemoveThem) {
  TempFolder dir, other;
  Install i(dir);
  Install j(other);
  EXPECT_EQ(i.secure.TransformKey("isHome"), i.secure.TransformKey("isHome"));
  EXPECT_NE(i.secure.TransformKey("isHome"), i.secure.TransformKey("isSearch"));
  EXPECT_NE(i.secure.TransformKey("isHome"), j.secure.TransformKey("isHome")) << "the secret is per install";

  i.secure.SetInt("isHome", 1);
  // The plain store finds the entry only under its transformed name, so code that works on that
  // store directly must transform the key first.
  EXPECT_TRUE(i.store.HasKey(i.secure.TransformKey("isHome")));
  EXPECT_FALSE(i.store.HasKey("isHome"));
  i.store.DeleteKey(i.secure.TransformKey("isHome"));
  EXPECT_FALSE(i.secure.HasKey("isHome"));
  i.secure.SetInt("isSearch", 1);
  i.secure.DeleteKey("isSearch");
  EXPECT_TRUE(i.store.Keys().empty());
}

TEST(SecurePrefs, EachWriteUsesAFreshNonce) {
  TempFolder dir;
  Install i(dir);
  std::string name = i.secure.TransformKey("k");
  i.secure.SetString("k", "same");
  std::string first = i.store.GetString(name);
  i.secure.SetString("k", "same");
  // The same text under the same key is stored differently each time, so equal values cannot be
  // recognised by comparing stored text.
  EXPECT_NE(first, i.store.GetString(name));
  EXPECT_EQ(i.secure.GetString("k"), "same");
}

TEST(SecurePrefs, DamagedOrMovedValuesReadAsTheDefaultWithAnError) {
  using Edit = std::function<void(Install&)>;
  // Builds an edit that decodes the stored text of a key, lets f change the raw bytes and stores
  // the result as valid Base64, so the fault lies in the content and not in the encoding.
  auto editBlob = [](const char* key, std::function<void(std::vector<uint8_t>&)> f) -> Edit {
    return [key, f](Install& i) {
      std::string name = i.secure.TransformKey(key);
      auto blob = FromBase64(i.store.GetString(name));
      f(blob);
      i.store.SetString(name, ToBase64(blob));
    };
  };
  // The edits follow the blob's layout: byte 0 is the version, byte 1 the type, the nonce runs
  // from byte 2 up to byte 13, the ciphertext starts at byte 14 and the tag comes last.
  struct Case {
    const char* name;
    Edit edit;
  } cases[] = {
      {"flipped ciphertext byte", editBlob("n", [](auto& b) { b[14] ^= 1; })},
      {"flipped tag byte", editBlob("n", [](auto& b) { b.back() ^= 0x40; })},
      {"flipped nonce byte", editBlob("n", [](auto& b) { b[2] ^= 1; })},
      {"cut to the header", editBlob("n", [](auto& b) { b.resize(14); })},
      {"unknown version", editBlob("n", [](auto& b) { b[0] = 7; })},
      {"unknown type", editBlob("n", [](auto& b) { b[1] = 9; })},
      {"not Base64", [](Install& i) { i.store.SetString(i.secure.TransformKey("n"), "%%%not base64%%%"); }},
      {"empty text", [](Install& i) { i.store.SetString(i.secure.TransformKey("n"), ""); }},
      {"a plain int in its place", [](Install& i) { i.store.SetInt(i.secure.TransformKey("n"), 5); }},
      {"another key's value copied in",
       [](Install& i) {
         i.secure.SetInt("other", 99);
         // The copied blob is intact and was written with the same secret. It is still refused,
         // because a value is tied to the key it was stored under.
         i.store.SetString(i.secure.TransformKey("n"), i.store.GetString(i.secure.TransformKey("other")));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    Install i(dir);
    i.secure.SetInt("n", 1234);
    c.edit(i);
    // Capture starts after the edit, so the single error counted below comes from the read.
    LogCapture log;
    EXPECT_EQ(i.secure.GetInt("n", -1), -1);
    EXPECT_EQ(log.Count(LogLevel::Error, "'n'"), 1);
  }
}

TEST(SecurePrefs, ARelabelledTypeFailsItsIntegrityCheck) {
  TempFolder dir;
  Install i(dir);
  i.secure.SetInt("n", 1065353216);  // the bit pattern of 1.0f
  std::string name = i.secure.TransformKey("n");
  auto blob = FromBase64(i.store.GetString(name));
  // The four value bytes would make a valid 1.0f, so a reader that trusted this byte would return
  // 1.0. Getting the default shows that the type is covered by the integrity check.
  blob[1] = 2;  // claim float
  i.store.SetString(name, ToBase64(blob));
  LogCapture log;
  EXPECT_EQ(i.secure.GetFloat("n", -1.0f), -1.0f);
  EXPECT_EQ(log.Count(LogLevel::Error, "integrity"), 1);
}

TEST(SecurePrefs, AskingForAnotherTypeGivesTheDefault) {
  TempFolder dir;
  Install i(dir);
  i.secure.SetInt("n", 3);
  LogCapture log;
  EXPECT_EQ(i.secure.GetString("n", "d"), "d");
  EXPECT_EQ(i.secure.GetFloat("n", 0.5f), 0.5f);
  // Asking for the wrong type of an intact value is an ordinary miss, unlike the relabelled blob
  // above, so nothing is logged.
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  EXPECT_EQ(i.secure.GetInt("n"), 3);
}

TEST(InstallSecret, IsCreatedOnceOwnerOnlyAndReusedAfterwards) {
  TempFolder dir;
  auto file = dir / InstallSecret::kFileName;
  InstallSecret a = InstallSecret::LoadOrCreate(file);
  EXPECT_TRUE(a.persistent());
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(st.st_size, 40);
  EXPECT_EQ(prefs_test::FolderNames(dir.path()), std::vector<std::string>{InstallSecret::kFileName});
  EXPECT_EQ(InstallSecret::LoadOrCreate(file).bytes(), a.bytes());
  EXPECT_NE(InstallSecret::Ephemeral().bytes(), a.bytes());

  ::chmod(file.c_str(), 0644);
  LogCapture log;
  // Loading keeps the secret although its mode was too open: it warns, returns the same bytes and
  // sets the mode back to 0600.
  EXPECT_EQ(InstallSecret::LoadOrCreate(file).bytes(), a.bytes());
  EXPECT_EQ(log.Count(LogLevel::Warning, "readable by others"), 1);
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(InstallSecret, ADamagedSecretIsKeptAsideAndOldValuesReadAsMissing) {
  TempFolder dir;
  {
    Install i(dir);
    i.secure.SetString("uuid", "x");
    ASSERT_TRUE(i.secure.Save());
  }
  auto file = dir / InstallSecret::kFileName;
  auto damaged = prefs_test::ReadBytes(file);
  // One byte short is enough for the file to count as damaged.
  damaged.pop_back();
  prefs_test::WriteBytes(file, damaged);
  LogCapture log;
  Install i(dir);
  EXPECT_TRUE(i.secret.persistent());
  EXPECT_EQ(log.Count(LogLevel::Error, "damaged"), 1);
  EXPECT_EQ(prefs_test::ReadBytes(file.string() + ".corrupt"), damaged);
  // A new secret was made, so "uuid" now maps to a different stored name. The old entry is not
  // found at all, rather than found and rejected.
  EXPECT_FALSE(i.secure.HasKey("uuid"));
  EXPECT_EQ(i.secure.GetString("uuid", "false"), "false");
}

TEST(InstallSecret, AFolderThatCannotBeWrittenGivesASecretForThisRunOnly) {
  TempFolder dir;
  // A regular file takes the folder's place, so the secret can be neither read nor created below
  // it.
  prefs_test::WriteBytes(dir / "file", {0});
  LogCapture log;
  InstallSecret s = InstallSecret::LoadOrCreate(dir / "file" / InstallSecret::kFileName);
  EXPECT_FALSE(s.persistent());
  EXPECT_GE(log.Count(LogLevel::Error, "could not be stored"), 1);
}

}  // namespace
