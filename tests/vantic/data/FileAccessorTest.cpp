/*
 * Checks saving, loading, copying and deleting against real files in a scratch folder made for
 * each test. DeleteAllTest also points the process-wide cache, storage, bundle and preference
 * folders into its scratch folder and clears those settings afterwards. Failures are provoked with
 * LockedFolder, which cannot lock on every system, so tests ask locked() before relying on it.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/Debug.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/BundleCache.h"
#include "tests/vantic/data/DataFixture.h"
#include "vantic/data/FileAccessor.h"
#include "vantic/data/TextEncoding.h"

using Vantic::FileAccessor;
using namespace data_test;
namespace fs = std::filesystem;

namespace {

TEST(FileAccessorTest, StringsRoundTripAsUtf16LittleEndianWithMark) {
  TempFolder tmp;
  const std::string text = "Dewlet 図鑑 😀\n";  // a supplementary-plane character needs a surrogate pair
  fs::path file = tmp / "deep/er/note.txt";      // parent folders are made
  ASSERT_TRUE(FileAccessor::SaveString(file, text));
  std::string raw = ReadFile(file);
  // Stops the test before the mark is read by index from a file that is too short.
  ASSERT_GE(raw.size(), 4u);
  EXPECT_EQ(static_cast<uint8_t>(raw[0]), 0xFF);
  EXPECT_EQ(static_cast<uint8_t>(raw[1]), 0xFE);
  // The length is given because the literal contains zero bytes, at which a plain C string would
  // end.
  EXPECT_EQ(raw.substr(2, 4), std::string("D\0e\0", 4));
  // 2 bytes of mark, 22 for the BMP characters including the newline, and 4 for the emoji make 28.
  EXPECT_EQ(raw.size(), 2u + 2u * 11u + 4u);  // 11 BMP characters, one pair
  EXPECT_EQ(FileAccessor::LoadString(file), text);
  EXPECT_FALSE(FileAccessor::LoadString(tmp / "missing.txt"));
}

TEST(FileAccessorTest, LoadStringReadsWhatAUtf16ReaderAccepts) {
  struct Case {
    const char* name;
    // A std::string, since several inputs contain zero bytes.
    std::string bytes;
    std::string text;
  };
  // U+FFFD, which is EF BF BD in UTF-8, takes the place of what cannot be decoded: the half unit
  // left by an odd byte, or a high surrogate with no partner. The h next to it survives in both
  // cases.
  const Case cases[] = {
      {"no mark: little-endian", std::string("h\0i\0", 4), "hi"},
      {"big-endian mark", std::string("\xFE\xFF\0h\0i", 6), "hi"},
      {"UTF-8 mark", "\xEF\xBB\xBFh\xC3\xA9", "h\xC3\xA9"},
      {"odd trailing byte", std::string("h\0i", 3), "h\xEF\xBF\xBD"},
      {"unpaired surrogate", std::string("\xFF\xFE\x00\xD8h\0", 6), "\xEF\xBF\xBDh"},
  };
  TempFolder tmp;
  for (const Case& c : cases) {
    WriteFile(tmp / "t.txt", c.bytes);
    EXPECT_EQ(FileAccessor::LoadString(tmp / "t.txt"), c.text) << c.name;
  }
  // Malformed UTF-8 going out is replaced, not dropped.
  EXPECT_EQ(Vantic::TextEncoding::ToUtf16LE("a\xFF", false), (std::vector<uint8_t>{'a', 0, 0xFD, 0xFF}));
}

TEST(FileAccessorTest, SavesReplaceAtomicallyAndAFailedSaveKeepsTheOldFile) {
  TempFolder tmp;
  fs::path file = tmp / "box/save.bin";
  ASSERT_TRUE(FileAccessor::SaveBytes(file, std::vector<uint8_t>{1, 2, 3, 4, 5}));
  // The second content is shorter, so writing over the old file without cutting it would leave the
  // tail 2, 3, 4, 5.
  ASSERT_TRUE(FileAccessor::SaveBytes(file, std::vector<uint8_t>{9}));
  EXPECT_EQ(FileAccessor::LoadBytes(file), (std::vector<uint8_t>{9}));
  // Nothing but the file itself is left in the folder (no temporary).
  EXPECT_EQ(std::distance(fs::directory_iterator(tmp / "box"), fs::directory_iterator()), 1);

  // A stream is written whole, wherever its read position stood.
  std::stringstream stream("stream bytes");
  // Position 7 is the b of "bytes"; copying from the read position would save only that word.
  stream.seekg(7);
  ASSERT_TRUE(FileAccessor::SaveMemoryStream(file, stream));
  EXPECT_EQ(ReadFile(file), "stream bytes");

  // Declared after tmp and so destroyed before it: the folder is unlocked again by the time the
  // scratch folder goes.
  LockedFolder lock(tmp / "box");
  if (!lock.locked()) GTEST_SKIP() << "cannot make a folder read-only here";
  engine::LogCapture log;
  EXPECT_FALSE(FileAccessor::SaveString(file, "new"));
  EXPECT_EQ(ReadFile(file), "stream bytes");
}

TEST(FileAccessorTest, DeleteTellsWhetherAFileWasThere) {
  TempFolder tmp;
  WriteFile(tmp / "a.txt", "x");
  EXPECT_TRUE(FileAccessor::Delete(tmp / "a.txt"));
  EXPECT_FALSE(fs::exists(tmp / "a.txt"));
  // A file that is already gone counts as not deleted.
  EXPECT_FALSE(FileAccessor::Delete(tmp / "a.txt"));
  fs::create_directories(tmp / "folder");
  EXPECT_FALSE(FileAccessor::Delete(tmp / "folder"));  // only files
  EXPECT_TRUE(fs::exists(tmp / "folder"));
}

class DeleteAllTest : public ::testing::Test {
 protected:
  // The cache and storage paths are left to the tests, which fill the folder first and then set
  // the path.
  void SetUp() override {
    engine::BundleCache::SetSharedFolder(tmp_ / "bundles");
    engine::Prefs::SetFolder(tmp_ / "prefs");
  }
  // Clears all four settings, whichever the test used, while tmp_ still exists. Otherwise later
  // tests would inherit paths into a removed folder.
  void TearDown() override {
    FileAccessor::SetCachePath({});
    FileAccessor::SetStoragePath({});
    engine::BundleCache::SetSharedFolder({});
    engine::Prefs::SetFolder({});
  }
  // A folder with files, a nested folder and a folder whose content cannot be deleted.
  void Fill(const fs::path& folder) {
    WriteFile(folder / "a.txt", "a");
    WriteFile(folder / "z.bin", "z");
    WriteFile(folder / "sub/deep/x.json", "{}");
    WriteFile(folder / "locked/kept.txt", "k");
  }
  TempFolder tmp_;
};

TEST_F(DeleteAllTest, CacheDeletionGoesOnPastAnUndeletableEntry) {
  fs::path cache = tmp_ / "cache";
  Fill(cache);
  FileAccessor::SetCachePath(cache);
  WriteFile(tmp_ / "bundles/chara.bundle", "old");
  // The lock has to come after Fill, which writes into this same folder.
  LockedFolder lock(cache / "locked");
  if (!lock.locked()) GTEST_SKIP() << "cannot make a folder undeletable here";
  engine::LogCapture log;
  FileAccessor::DeleteCacheAll();
  EXPECT_FALSE(fs::exists(cache / "a.txt"));
  EXPECT_FALSE(fs::exists(cache / "z.bin"));
  EXPECT_FALSE(fs::exists(cache / "sub"));
  EXPECT_TRUE(fs::exists(cache / "locked/kept.txt"));
  // The shared bundle folder lies outside the cache path, yet it is emptied by the same call.
  EXPECT_FALSE(fs::exists(tmp_ / "bundles/chara.bundle"));
  // Only kept.txt resists, and it is reported once; the folders above it add no messages of their
  // own.
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "could not delete"), 1);
}

TEST_F(DeleteAllTest, SaveDeletionErasesPreferencesAndStorage) {
  fs::path storage = tmp_ / "storage";
  Fill(storage);
  FileAccessor::SetStoragePath(storage);
  engine::Prefs::SetString("uuid", "abc");
  // Saved before the deletion, so that there is a stored copy to erase and not just the values in
  // memory.
  ASSERT_TRUE(engine::Prefs::Save());
  // No skip here, unlike the cache test: the preference checks hold with or without the lock, and
  // only the last check depends on it.
  LockedFolder lock(storage / "locked");
  engine::LogCapture log;
  FileAccessor::DeleteSaveAll();
  EXPECT_FALSE(engine::Prefs::HasKey("uuid"));
  engine::Prefs::Close();  // what is on disk is empty too
  EXPECT_FALSE(engine::Prefs::HasKey("uuid"));
  EXPECT_FALSE(fs::exists(storage / "a.txt"));
  EXPECT_FALSE(fs::exists(storage / "sub"));
  if (lock.locked()) {
    EXPECT_TRUE(fs::exists(storage / "locked/kept.txt"));
  }
}

TEST(FileAccessorTest, CopyDirectoryKeepsTheTreeAndSkipsFinderFiles) {
  TempFolder tmp;
  fs::path src = tmp / "src";
  WriteFile(src / "top.txt", "top");
  WriteFile(src / "sub/inner.txt", "inner");
  // Replacing the text "src" throughout the path would send this file to dst/dst; only the leading
  // source folder may be exchanged.
  WriteFile(src / "src/echo.txt", "a folder named like the source");
  WriteFile(src / ".DS_Store", "finder");
  WriteFile(src / "sub/.DS_Store", "finder");
  fs::path dst = tmp / "dst";
  // A file already at the destination must be overwritten, not kept.
  WriteFile(dst / "top.txt", "stale");
  ASSERT_TRUE(FileAccessor::CopyDirectory(src, dst));
  EXPECT_EQ(ReadFile(dst / "top.txt"), "top");
  EXPECT_EQ(ReadFile(dst / "sub/inner.txt"), "inner");
  EXPECT_EQ(ReadFile(dst / "src/echo.txt"), "a folder named like the source");
  EXPECT_FALSE(fs::exists(dst / ".DS_Store"));
  EXPECT_FALSE(fs::exists(dst / "sub/.DS_Store"));
  engine::LogCapture log;
  EXPECT_FALSE(FileAccessor::CopyDirectory(tmp / "nope", dst));
}

}  // namespace
