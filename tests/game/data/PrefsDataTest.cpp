/*
 * Saves, damages, deletes and reloads the player's stored volumes, flags and badge lists in a
 * temporary folder, and tests the encodings beneath them. The fixture tests mostly write through
 * PrefsData, call NextProcess to drop the open stores and the values in memory, then read back, so
 * a pass means the data reached the disk. A list of ints becomes an NrbfIntList byte stream, then
 * Base64 text, then an entry in the secure store. The plain TESTs check those two encodings
 * without any store.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "DataFixture.h"
#include "engine/core/Debug.h"
#include "engine/prefs/Prefs.h"
#include "game/data/Base64.h"
#include "game/data/NrbfIntList.h"
#include "game/data/PrefsData.h"
#include "game/data/PrefsDeffine.h"
#include "game/data/Uuid.h"

using engine::LogCapture;
using engine::LogLevel;

namespace {

class PrefsDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Prefs::SetFolder(folder.path());
    // PrefsData keeps what it has loaded in state that outlives a test, so each test forgets the
    // previous one's values before it starts.
    PrefsData::ForgetLoadedState();
  }
  void TearDown() override {
    engine::Prefs::Close();
    engine::Prefs::SetFolder({});
    PrefsData::ForgetLoadedState();
  }
  // What the next start of the game sees: the stores reopened from disk, nothing in memory.
  void NextProcess() {
    engine::Prefs::Close();
    // Without this the checks would read the lists and volumes still held in memory and pass even
    // when nothing had been saved.
    PrefsData::ForgetLoadedState();
  }
  std::vector<uint8_t> StoreFile() const {
    return datatest::ReadBytes(folder.path() / engine::PreferenceStore::kFileName);
  }

  datatest::TempFolder folder;
};

TEST_F(PrefsDataTest, FirstLaunchStoresFullVolumesAndLaterLaunchesReadThem) {
  EXPECT_FALSE(PrefsData::IsKey(PrefsDeffine::BGM_VOLUME));
  PrefsData::LoadUserVolume();
  EXPECT_EQ(PrefsData::BgmVolume(), 1.0f);
  EXPECT_EQ(PrefsData::SeVolume(), 1.0f);
  NextProcess();
  EXPECT_TRUE(PrefsData::IsKey(PrefsDeffine::BGM_VOLUME));
  EXPECT_TRUE(PrefsData::IsKey(PrefsDeffine::SE_VOLUME));
  // Read straight from the store: calling LoadUserVolume here would fill in missing volumes itself
  // and hide that the first launch had not saved them.
  EXPECT_EQ(PrefsData::LoadFloatData(PrefsDeffine::BGM_VOLUME), 1.0f);
  EXPECT_EQ(PrefsData::LoadFloatData(PrefsDeffine::SE_VOLUME), 1.0f);

  PrefsData::SetUserVolume(0.25f, 0.5f);
  NextProcess();
  PrefsData::LoadUserVolume();
  EXPECT_EQ(PrefsData::BgmVolume(), 0.25f);
  EXPECT_EQ(PrefsData::SeVolume(), 0.5f);
}

TEST_F(PrefsDataTest, DamagedStoredVolumesAreHeldToTheirRange) {
  PrefsData::SaveFloatData(PrefsDeffine::BGM_VOLUME, 7.0f);
  // NaN compares false with both ends of a range, so an ordinary clamp would let it through; it
  // has to come out as full volume, like the 7.0 above.
  PrefsData::SaveFloatData(PrefsDeffine::SE_VOLUME, std::nanf(""));
  LogCapture log;
  PrefsData::LoadUserVolume();
  EXPECT_EQ(PrefsData::BgmVolume(), 1.0f);
  EXPECT_EQ(PrefsData::SeVolume(), 1.0f);
  EXPECT_EQ(log.Count(LogLevel::Warning, "volume"), 1);
  EXPECT_EQ(log.Count(LogLevel::Warning, "bgmVolume"), 1);
}

TEST_F(PrefsDataTest, StoredVolumesThatCannotBeReadAreFullAgain) {
  struct Case {
    const char* name;
    std::function<void(const char* key)> damage;
  };
  const Case cases[] = {
      {"a value of another type", [](const char* key) { PrefsData::SaveStringData(key, "0.3"); }},
      {"a scrambled value that does not open",
       [](const char* key) {
         // Writes to the plain store under the transformed key, past the secure layer, so the key
         // is found but its value cannot be opened.
         engine::Prefs::store().SetString(engine::Prefs::secure().TransformKey(key), "bm90IHNlYWxlZA==");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PrefsData::SetUserVolume(0.3f, 0.3f);
    c.damage(PrefsDeffine::BGM_VOLUME);
    // The other volume stays readable, and its 0.4 shows that one damaged value does not reset
    // both.
    PrefsData::SaveFloatData(PrefsDeffine::SE_VOLUME, 0.4f);
    NextProcess();
    LogCapture log;
    PrefsData::LoadUserVolume();
    EXPECT_EQ(PrefsData::BgmVolume(), PrefsData::MaxVolume) << "the game does not start muted";
    EXPECT_EQ(PrefsData::SeVolume(), 0.4f);
    EXPECT_EQ(log.Count(LogLevel::Warning, "stored bgmVolume cannot be read"), 1);
    NextProcess();
    EXPECT_EQ(PrefsData::LoadFloatData(PrefsDeffine::BGM_VOLUME), PrefsData::MaxVolume) << "stored afresh";
  }
}

TEST_F(PrefsDataTest, MissingValuesAndFlags) {
  // A missing string comes back as the text "false", not as an empty one, so IsKey is what tells a
  // missing key from a stored value.
  EXPECT_EQ(PrefsData::LoadStringData(PrefsDeffine::UUID), "false");
  EXPECT_FALSE(PrefsData::IsKey(PrefsDeffine::UUID));
  EXPECT_EQ(PrefsData::LoadIntData(PrefsDeffine::COLLECTION_RATE_STATE), 0);
  EXPECT_EQ(PrefsData::LoadFloatData("nothing"), 0.0f);
  EXPECT_FALSE(PrefsData::LoadBoolUserData(PrefsDeffine::CLOUD));
  EXPECT_TRUE(PrefsData::LoadListData(PrefsDeffine::NEW_DEWLET_ID).empty());

  PrefsData::SaveIntData(PrefsDeffine::CLOUD, 1);
  PrefsData::SaveIntData(PrefsDeffine::SpotOpenKey(4), 2);  // any non-zero value is set
  PrefsData::SaveIntData(PrefsDeffine::IS_HEADSUP, 0);
  PrefsData::SaveStringData(PrefsDeffine::UUID, "abc");
  NextProcess();
  EXPECT_TRUE(PrefsData::LoadBoolUserData(PrefsDeffine::CLOUD));
  EXPECT_TRUE(PrefsData::LoadBoolUserData("spotOpen4"));
  // A stored 0 reads as false just like a missing flag, but its key exists.
  EXPECT_FALSE(PrefsData::LoadBoolUserData(PrefsDeffine::IS_HEADSUP));
  EXPECT_TRUE(PrefsData::IsKey(PrefsDeffine::IS_HEADSUP));
  EXPECT_EQ(PrefsData::LoadStringData(PrefsDeffine::UUID), "abc");

  PrefsData::DeleteUserData(PrefsDeffine::UUID);
  NextProcess();
  EXPECT_FALSE(PrefsData::IsKey(PrefsDeffine::UUID));
  EXPECT_TRUE(PrefsData::IsKey(PrefsDeffine::CLOUD));
}

TEST_F(PrefsDataTest, BadgeListsWriteOnlyWhenTheyChange) {
  PrefsData::AddNewDewletUserData(3);
  PrefsData::AddNewDewletUserData(8);
  auto before = StoreFile();

  PrefsData::AddNewDewletUserData(3);
  EXPECT_EQ(StoreFile(), before) << "adding an id already listed writes nothing";

  PrefsData::RemoveNewDewletUserData(42);
  // The write can be seen only because saving the same {3, 8} again gives different file bytes;
  // with a repeatable encoding the equality check above would prove nothing either.
  EXPECT_NE(StoreFile(), before) << "removing an absent id still writes the list";
  EXPECT_EQ(PrefsData::NewDewletUserData(), (std::vector<int>{3, 8}));

  PrefsData::AddFeatureDewletUserData(8);
  NextProcess();
  EXPECT_EQ(PrefsData::NewDewletUserData(), (std::vector<int>{3, 8}));
  EXPECT_EQ(PrefsData::FeatureDewletUserData(), (std::vector<int>{8}));
  PrefsData::RemoveFeatureDewletUserData(8);
  NextProcess();
  EXPECT_TRUE(PrefsData::FeatureDewletUserData().empty());
}

TEST_F(PrefsDataTest, AnIdHeldTwiceLosesOneCopyPerRemove) {
  // Saves the list directly because AddNewDewletUserData skips an id already listed and could not
  // create the duplicate.
  PrefsData::SaveListData(PrefsDeffine::NEW_DEWLET_ID, {4, 5, 4});
  NextProcess();
  PrefsData::RemoveNewDewletUserData(4);
  // The first match goes and the rest keep their order: {4, 5, 4} becomes {5, 4}, and the next
  // remove leaves {5}.
  EXPECT_EQ(PrefsData::NewDewletUserData(), (std::vector<int>{5, 4}));
  PrefsData::RemoveNewDewletUserData(4);
  EXPECT_EQ(PrefsData::NewDewletUserData(), (std::vector<int>{5}));
  NextProcess();
  EXPECT_EQ(PrefsData::NewDewletUserData(), (std::vector<int>{5}));
}

TEST_F(PrefsDataTest, DeletingEverythingResetsFlagsListsAndVolumes) {
  PrefsData::SaveStringData(PrefsDeffine::UUID, "id");
  PrefsData::SaveIntData(PrefsDeffine::IS_HEADSUP, 1);
  PrefsData::SaveIntData("isHome", 1);
  PrefsData::SetUserVolume(0.2f, 0.3f);
  PrefsData::AddNewDewletUserData(5);
  PrefsData::AddFeatureDewletUserData(6);

  PrefsData::DeleteAllUserData();
  EXPECT_FALSE(PrefsData::IsKey(PrefsDeffine::UUID));
  EXPECT_FALSE(PrefsData::LoadBoolUserData(PrefsDeffine::IS_HEADSUP));
  EXPECT_FALSE(PrefsData::LoadBoolUserData("isHome"));
  // The lists this process had read are gone too: the first badge of the player who registers
  // next is saved without the old player's.
  EXPECT_TRUE(PrefsData::FeatureDewletUserData().empty());
  PrefsData::AddNewDewletUserData(9);
  EXPECT_EQ(PrefsData::NewDewletUserData(), (std::vector<int>{9}));

  NextProcess();
  // The next start finds only that, and the volumes come back full.
  EXPECT_FALSE(PrefsData::IsKey(PrefsDeffine::UUID));
  EXPECT_EQ(PrefsData::NewDewletUserData(), (std::vector<int>{9}));
  EXPECT_TRUE(PrefsData::FeatureDewletUserData().empty());
  PrefsData::LoadUserVolume();
  EXPECT_EQ(PrefsData::BgmVolume(), 1.0f);
  EXPECT_EQ(PrefsData::SeVolume(), 1.0f);
}

TEST_F(PrefsDataTest, AListThatCannotBeDecodedReadsAsEmpty) {
  auto truncated = NrbfIntList::Write({1, 2, 3});
  truncated.resize(40);
  // The texts fail at different depths: the first is not Base64 at all, while "ABC" and the
  // truncated stream decode and are refused by the list reader.
  const std::string bad[] = {"not base64 !", "QUJD" /* "ABC" */, Base64::Encode(truncated), ""};
  for (const std::string& text : bad) {
    SCOPED_TRACE(text);
    // Goes through the secure store, so the text itself opens normally and it is the decoding into
    // a list that fails.
    engine::Prefs::secure().SetString(PrefsDeffine::NEW_DEWLET_ID, text);
    engine::Prefs::Save();
    NextProcess();
    LogCapture log;
    EXPECT_TRUE(PrefsData::NewDewletUserData().empty());
    EXPECT_EQ(log.Count(LogLevel::Error, "newDewletId"), 1);
  }
  // The game goes on: the next badge replaces the damaged text.
  PrefsData::AddNewDewletUserData(2);
  NextProcess();
  EXPECT_EQ(PrefsData::NewDewletUserData(), (std::vector<int>{2}));
}

// A List<int> as the .NET class library writes it: a backing array of capacity 4 holding 3
// values, and the stream's buffer padded with zero bytes to 256.
std::vector<uint8_t> DotNetStreamOf123() {
  std::vector<uint8_t> b;
  auto u8 = [&](int v) { b.push_back(static_cast<uint8_t>(v)); };
  auto i32 = [&](int32_t v) {
    // Low byte first; the unsigned cast makes -1 come out as four 0xff bytes.
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
  };
  auto str = [&](const std::string& s) {
    u8(static_cast<int>(s.size()));  // all names here are shorter than 128 bytes
    b.insert(b.end(), s.begin(), s.end());
  };
  u8(0), i32(1), i32(-1), i32(1), i32(0);
  u8(4), i32(1);
  str("System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
      "PublicKeyToken=b77a5c561934e089]]");
  i32(3), str("_items"), str("_size"), str("_version");
  u8(7), u8(0), u8(0), u8(8), u8(8), u8(8);
  u8(9), i32(2), i32(3), i32(3);
  // Object 2, which _items refers to: length 4 with the values 1, 2, 3 and an unused 0. A reader
  // that went by the array length instead of _size would return four values.
  u8(15), i32(2), i32(4), u8(8), i32(1), i32(2), i32(3), i32(0);
  u8(11);
  b.resize(256, 0);
  return b;
}

TEST(NrbfIntListTest, RoundTripsAndReadsPaddedBuffers) {
  std::vector<int> big(1000);
  for (int i = 0; i < 1000; ++i) big[static_cast<size_t>(i)] = i * 7 - 3000;
  const std::vector<std::vector<int>> lists = {{}, {0}, {1, 2, 3}, {53, 53}, {-1, INT_MAX, INT_MIN}, big};
  for (const auto& list : lists) {
    SCOPED_TRACE(list.size());
    auto bytes = NrbfIntList::Write(list);
    EXPECT_EQ(NrbfIntList::Read(bytes), list);
    for (size_t padTo : {bytes.size() + 1, size_t{256}, size_t{8192}}) {
      auto padded = bytes;
      // The max keeps the resize from cutting the 1000-item list, whose bytes already exceed 256.
      padded.resize(std::max(padTo, bytes.size()), 0);
      EXPECT_EQ(NrbfIntList::Read(padded), list);
      EXPECT_EQ(PrefsData::Deserialize(Base64::Encode(padded)), list);
    }
    EXPECT_EQ(PrefsData::Deserialize(PrefsData::Serialize(list)), list);
  }
  EXPECT_EQ(NrbfIntList::Read(DotNetStreamOf123()), (std::vector<int>{1, 2, 3}));
}

TEST(NrbfIntListTest, RejectsWhatIsNotAListOfInts) {
  auto good = DotNetStreamOf123();
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  std::vector<Case> cases;
  cases.push_back({"empty", {}});
  cases.push_back({"zeros", std::vector<uint8_t>(64, 0)});
  for (size_t cut : {size_t{1}, size_t{17}, size_t{60}, size_t{200}}) {
    auto b = NrbfIntList::Write({1, 2, 3});
    // Capping at one byte less than the full size keeps each case a real truncation, even if a cut
    // lies past the end.
    b.resize(std::min(cut, b.size() - 1));
    cases.push_back({"truncated", b});
  }
  {
    auto b = good;
    // The class name starts at byte 23, after a 17-byte header, the record byte, a 4-byte id and
    // the length byte.
    b[24] = 'X';  // "System.Collections..." becomes "SXstem.Collections...": another class
    cases.push_back({"another class", b});
  }
  {
    // The low byte of _size lies 31 bytes from the end: 1 end byte, 12 of items, 10 of array
    // header, 4 of _version and 4 of _size itself.
    auto b = NrbfIntList::Write({1, 2, 3});
    // _size (after the member reference) larger than the array.
    b[b.size() - 31] = 9;
    cases.push_back({"size past the items", b});
  }
  {
    auto b = NrbfIntList::Write({1});
    // Array length (after record 15 and its id) made huge.
    auto pos = b.size() - 1 - 4 - 1 - 4;
    // This is the top byte of the little-endian length, so 1 becomes 0x7f000001: over two billion
    // items claimed where the stream holds one.
    b[pos + 3] = 0x7f;
    cases.push_back({"huge array", b});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string why;
    // A refused stream gives no value, which keeps it apart from a valid empty list, and it must
    // say why.
    EXPECT_FALSE(NrbfIntList::Read(c.bytes, &why));
    EXPECT_FALSE(why.empty());
  }
}

TEST(Base64Test, StandardAlphabetWithPadding) {
  auto bytes = [](std::string_view s) { return std::vector<uint8_t>(s.begin(), s.end()); };
  EXPECT_EQ(Base64::Encode(bytes("")), "");
  EXPECT_EQ(Base64::Encode(bytes("f")), "Zg==");
  EXPECT_EQ(Base64::Encode(bytes("fo")), "Zm8=");
  EXPECT_EQ(Base64::Encode(bytes("foo")), "Zm9v");
  // These two bytes split into the 6-bit values 62, 63 and 60, which reach the last two characters
  // of the alphabet, + and /.
  EXPECT_EQ(Base64::Encode(std::vector<uint8_t>{0xfb, 0xff}), "+/8=");
  EXPECT_EQ(Base64::Decode("Zm9v\r\nYmFy"), bytes("foobar"));
  EXPECT_EQ(Base64::Decode("+/8="), (std::vector<uint8_t>{0xfb, 0xff}));
  // In turn: missing padding, padding before data, too much padding, data after padding, and the
  // URL-safe characters - and _.
  for (const char* bad : {"Zm9", "Zm=v", "Z===", "Zg==Zg==", "Zm9-", "Zm9_"}) EXPECT_FALSE(Base64::Decode(bad)) << bad;
}

TEST_F(PrefsDataTest, GuidsAndTheSmallIdentifierHelper) {
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) {
    std::string g = Uuid::NewGuid();
    // 32 hex digits without dashes, with the version digit 4 in place 13 and a variant digit from
    // 8 to b in place 17.
    ASSERT_TRUE(std::regex_match(g, std::regex("[0-9a-f]{12}4[0-9a-f]{3}[89ab][0-9a-f]{15}"))) << g;
    seen.insert(g);
  }
  EXPECT_EQ(seen.size(), 200u);
  EXPECT_TRUE(std::regex_match(Uuid::NewGuid(true),
                               std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")));

  EXPECT_EQ(Uuid::LoadUuid(), "false");
  Uuid::CreateUuid();
  // CreateUuid stores a short id of 8 and 3 hex digits, not a full GUID.
  EXPECT_TRUE(std::regex_match(Uuid::LoadUuid(), std::regex("[0-9a-f]{8}-[0-9a-f]{3}")));
  Uuid::SaveUuid("0123");
  NextProcess();
  EXPECT_EQ(Uuid::LoadUuid(), "0123");
}

}  // namespace
