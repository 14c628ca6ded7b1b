// The server's parts on their own: form parsing, time zones, sealing, draws, master content.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>

#include <nlohmann/json.hpp>

#include "ServerFixture.h"
#include "engine/core/Debug.h"
#include "server/Crypto.h"
#include "server/DataDir.h"
#include "server/FormData.h"
#include "server/GameRules.h"
#include "server/rules/Progress.h"
#include "server/rules/RoundDrawer.h"
#include "server/MasterContent.h"
#include "server/RateLimiter.h"
#include "server/ReplyRecord.h"
#include "server/RequestLog.h"
#include "server/TimeZone.h"

namespace servertest {
namespace {

TEST(FormDataTest, DecodesAndRejectsAmbiguousForms) {
  // A plus sign decodes to a space and %21 to an exclamation mark. "c=" and a bare "d" both count
  // as present with an empty value, whereas Find gives null for a name that was not sent.
  auto f = server::FormData::Parse("a=1&b=x+y%21&c=&d");
  ASSERT_TRUE(f);
  EXPECT_EQ(*f->Find("a"), "1");
  EXPECT_EQ(*f->Find("b"), "x y!");
  EXPECT_EQ(*f->Find("c"), "");
  EXPECT_EQ(*f->Find("d"), "");
  EXPECT_EQ(f->Find("e"), nullptr);
  EXPECT_TRUE(server::FormData::Parse(""));
  // A cut-off escape, digits that are not hex, an empty name and a repeated name are all refused.
  // In the last form %61 decodes to "a", so repeats have to be looked for after decoding.
  for (const char* bad : {"a=%", "a=%4", "a=%zz", "=1", "a=1&a=2", "%61=1&a=2"})
    EXPECT_FALSE(server::FormData::Parse(bad)) << bad;
  // The hundred names k0 to k99 all differ, so the rule against repeated names is not what refuses
  // this form.
  std::string many;
  for (int i = 0; i < 100; ++i) many += "k" + std::to_string(i) + "=1&";
  EXPECT_FALSE(server::FormData::Parse(many));
  // Field boundaries are part of the digest input: "ab"+"c" differs from "a"+"bc".
  EXPECT_NE(server::FormData::Parse("ab=c")->Canonical(), server::FormData::Parse("a=bc")->Canonical());
}

TEST(TimeZoneTest, NamedZonesFollowTheirRules) {
  auto tokyo = server::TimeZone::Load("Asia/Tokyo");
  auto berlin = server::TimeZone::Load("Europe/Berlin");
  auto utc = server::TimeZone::Load("UTC");
  ASSERT_TRUE(tokyo && berlin && utc);
  const int64_t t = 1780315200;  // 2026-06-01 12:00:00 UTC
  EXPECT_EQ(utc->FormatDateTime(t), "2026-06-01 12:00:00");
  EXPECT_EQ(tokyo->FormatDateTime(t), "2026-06-01 21:00:00");
  EXPECT_EQ(berlin->FormatDateTime(t), "2026-06-01 14:00:00");           // summer time
  // Going back 180 days crosses the autumn change, so Berlin is one hour ahead of UTC here instead
  // of two.
  EXPECT_EQ(berlin->FormatDateTime(t - 180 * 86400), "2025-12-03 13:00:00");  // winter time
  // Three hours later it is 15:00 in UTC and midnight in Tokyo, so the local date is already the
  // next day.
  EXPECT_EQ(tokyo->FormatDate(t + 3 * 3600), "2026-06-02");
  // Far past the zone file's listed transitions, the rule at its end still gives summer time.
  EXPECT_EQ(berlin->FormatDateTime(4118688000), "2100-07-08 02:00:00");
  EXPECT_EQ(berlin->FormatDateTime(4102444800), "2100-01-01 01:00:00");
  EXPECT_EQ(utc->FormatDateTime(0), "1970-01-01 00:00:00");
  // A zone name ends up choosing a file, so an empty name, a climbing path, an absolute path and
  // stray characters must fail just like an unknown zone.
  for (const char* bad : {"", "../../etc/passwd", "/etc/localtime", "Asia/Tokyo;rm", "No/Such_Zone"})
    EXPECT_FALSE(server::TimeZone::Load(bad)) << bad;
  EXPECT_FALSE(server::TimeZone::FromTzif("x", "TZif2 not really a zone file at all......................"));
  EXPECT_FALSE(server::TimeZone::FromTzif("x", ""));
  // A header whose type count times the record size wraps 32 bits must not pass the size check.
  std::string wraps(46, '\1');
  // The string is 46 bytes: a 44-byte header and 2 bytes of body. The counts fill bytes 20 to 43,
  // and the type count sits at 36.
  wraps.replace(0, 5, std::string("TZif\0", 5));
  for (int i = 20; i < 44; ++i) wraps[i] = 0;
  // Wrapped to 32 bits the product is 2, exactly the body bytes present, so a size check done in
  // 32 bits would accept the file and then read far past its end.
  const uint32_t typecnt = 0x2AAAAAABu;  // * 6 = 2^32 + 2
  for (int b = 0; b < 4; ++b) wraps[36 + b] = static_cast<char>(typecnt >> (24 - 8 * b));
  EXPECT_FALSE(server::TimeZone::FromTzif("x", wraps));
}

// A version-2 zone file with one standard type at UTC and `footer` as its rule for later instants.
std::string ZoneFileWithRule(const std::string& footer) {
  // The header is 44 bytes: 5 for the magic and version, 15 reserved, then six big-endian counts
  // of 4 bytes.
  std::string header("TZif2", 5);
  header.append(15, '\0');
  const uint32_t counts[6] = {0, 0, 0, 0, 1, 4};  // one type, four name bytes
  for (uint32_t c : counts)
    for (int b = 0; b < 4; ++b) header.push_back(static_cast<char>(c >> (24 - 8 * b)));
  // Six zero bytes make the type record (offset 0, not summer time, name at index 0), followed by
  // the name and its terminator. The explicit length keeps the zero bytes, at which a plain
  // literal would end.
  std::string block("\0\0\0\0\0\0UTC\0", 10);
  // A version-2 file holds its data twice, the second time with 64-bit transition times, and ends
  // with the rule between two newlines. With no transitions listed the two blocks are identical.
  return header + block + header + block + "\n" + footer + "\n";
}

TEST(TimeZoneTest, ARuleWithOverlongNumbersIsIgnored) {
  const int64_t january = 1767268800;  // 2026-01-01 12:00:00 UTC
  // The control case: summer time runs from the first Sunday of January to the last Sunday of
  // December, so ten days into the year the offset is the usual one hour, 3600 seconds. Without
  // it, the zeros expected below could pass with a reader that never applies rules.
  auto good = server::TimeZone::FromTzif("x", ZoneFileWithRule("AAA0BBB,M1.1.0,M12.5.0"));
  ASSERT_TRUE(good);
  EXPECT_EQ(good->OffsetAt(january + 10 * 86400), 3600) << "the rule applies";
  // Ten digits overflowed the reader's int before the range check could refuse them.
  for (const char* footer : {"AAA0BBB,M1.1.9999999999,M2.1.0", "AAA0BBB,M99999999999.1.0,M2.1.0",
                             "AAA0BBB,M1.1.0/99999999999,M2.1.0", "AAA-99999999999BBB,M1.1.0,M2.1.0",
                             "AAA-999BBB,M1.1.0,M12.5.0", "AAA-83"}) {  // standard time all year, 83 h east
    SCOPED_TRACE(footer);
    // A bad rule does not cost the whole zone: it still loads and falls back to its one standard
    // type, at offset 0.
    auto zone = server::TimeZone::FromTzif("x", ZoneFileWithRule(footer));
    ASSERT_TRUE(zone);
    EXPECT_EQ(zone->OffsetAt(january + 10 * 86400), 0) << "a rule that does not read is not applied";
  }
  // A standard type 200 days east of UTC is damage: the file is refused.
  std::string far = ZoneFileWithRule("AAA0");
  // The offset is the first four bytes of the type record, high byte first: 0x01080000 is 17301504
  // seconds, a little over 200 days. Both copies are changed, the first at byte 44 and the second
  // at 98, after the first block and the second header.
  far[44 + 1] = far[44 + 10 + 44 + 1] = 0x08, far[44] = far[44 + 10 + 44] = 0x01;
  EXPECT_FALSE(server::TimeZone::FromTzif("x", far));
}

TEST(CryptoTest, SealedRepliesOpenOnlyWithTheirKey) {
  // Keys are SHA-256 digests, so any form text yields a key of the same 32 bytes.
  std::string key = server::Sha256("form one");
  std::string sealed = server::Seal(key, "reply body");
  EXPECT_EQ(server::Open(key, sealed), "reply body");
  EXPECT_EQ(sealed.find("reply body"), std::string::npos);
  EXPECT_FALSE(server::Open(server::Sha256("form two"), sealed));
  std::string tampered = sealed;
  // A single flipped bit must make Open fail, not return altered text.
  tampered[14] ^= 1;
  EXPECT_FALSE(server::Open(key, tampered));
  // Input too short to be a sealed reply is refused as well, with no read past its end.
  EXPECT_FALSE(server::Open(key, "short"));
  // The well-known test value for "abc", which ties Sha256 and ToHex to the standard and not just
  // to each other.
  EXPECT_EQ(server::ToHex(server::Sha256("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_TRUE(server::ConstantTimeEquals("abc", "abc"));
  EXPECT_FALSE(server::ConstantTimeEquals("abc", "abd"));
  // A differing length counts as unequal even when the shorter text is a prefix of the longer.
  EXPECT_FALSE(server::ConstantTimeEquals("abc", "abcd"));
  EXPECT_NE(server::RandomBytes(32), server::RandomBytes(32));
}

TEST(RateLimiterTest, BurstThenRefill) {
  // Two requests a second with a burst of three. Times are passed in, so the test does not sleep
  // or depend on the speed of the machine.
  server::RateLimiter limit(2.0, 3);
  auto t = std::chrono::steady_clock::time_point{} + std::chrono::hours(1);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(limit.AllowAt("a", t));
  EXPECT_FALSE(limit.AllowAt("a", t));
  EXPECT_TRUE(limit.AllowAt("b", t));
  // Half a second at two a second earns back exactly one request, so the next one at the same
  // instant is refused. "b" above shows that keys do not share an allowance.
  EXPECT_TRUE(limit.AllowAt("a", t + std::chrono::milliseconds(500)));
  EXPECT_FALSE(limit.AllowAt("a", t + std::chrono::milliseconds(500)));
  // A rate of zero turns the limit off, even though the burst is 1.
  server::RateLimiter off(0, 1);
  for (int i = 0; i < 100; ++i) EXPECT_TRUE(off.AllowAt("a", t));
}

TEST(RequestLogTest, NamesTheCodeAndThePeerAndShowsUnknownPathsSafely) {
  // Code 11 is logged with its name. In the next line code 0 stands without one, and after that an
  // unknown method is logged as "?".
  EXPECT_EQ(server::FormatRequestLog({"POST", "/user/create", "127.0.0.1", 200, 11, 0.5}),
            "server: POST /user/create peer=127.0.0.1 http=200 code=11 bad_request 0.50ms");
  EXPECT_EQ(server::FormatRequestLog({"GET", "/healthz", "::1", 200, 0, 1}),
            "server: GET /healthz peer=::1 http=200 code=0 1.00ms");
  EXPECT_EQ(server::FormatRequestLog({"BREW", "/x", "127.0.0.1", 404, 0, 0}),
            "server: ? unknown path \"/x\" peer=127.0.0.1 http=404 code=0 0.00ms");
  // An unknown path is text chosen by the client, so it is quoted, and newlines, control bytes and
  // quotes become \x escapes; otherwise the second path could forge a log line of its own. A
  // 32-character hex segment is replaced by its length, and output stops after 64 characters with
  // dots. The path of slashes has no long segment, so it tests the cut alone.
  const std::pair<std::string, std::string> paths[] = {
      {"/wp-login.php", "unknown path \"/wp-login.php\""},
      {std::string("/a\nserver: POST /user/create\x01\"", 30), "unknown path \"/a\\x0aserver: POST /user/create\\x01\\x22\""},
      {"/c0ffee00c0ffee00c0ffee00c0ffee00/x", "unknown path \"/<32 chars>/x\""},
      {"/" + std::string(100, '/'), "unknown path \"/" + std::string(63, '/') + "\"..."},
      {"/user/create/", "unknown path \"/user/create/\""},
  };
  for (const auto& [path, logged] : paths) EXPECT_EQ(server::LoggedPath(path), logged) << path;
}

TEST(GameRulesTest, SubMultisetCountsRepeats) {
  using server::IsSubMultiset;
  // Order does not matter but repeats do: two 3s fit into {3, 7, 3} but not into {3, 7}.
  EXPECT_TRUE(IsSubMultiset({}, {}));
  EXPECT_TRUE(IsSubMultiset({3, 3}, {3, 7, 3}));
  EXPECT_FALSE(IsSubMultiset({3, 3}, {3, 7}));
  EXPECT_FALSE(IsSubMultiset({8}, {3, 7}));
  EXPECT_TRUE(IsSubMultiset({7, 3}, {3, 7}));
}

TEST(GameRulesTest, DrawsFollowRarityWeights) {
  auto master = server::MasterContent::Load(DEWLETS_SERVER_DATA_DIR);
  const server::SpotInfo* spot = master.FindSpot(3, 5);
  ASSERT_NE(spot, nullptr);
  // A fixed seed makes the draws repeat from run to run, so the tolerances below do not fail by
  // chance. Both calls of kings share the generator; the advert draws carry on where the plain
  // ones stopped.
  std::mt19937_64 rng(7);
  // Returns the share of species 53, the king, among all species drawn in 20000 rounds, not the
  // share of rounds that hold one.
  auto kings = [&](bool advert) {
    int n = 0, total = 0;
    for (int i = 0; i < 20000; ++i)
      for (int id : server::RoundDrawer::DrawRound(master, *spot, advert, rng)) n += id == 53, ++total;
    return static_cast<double>(n) / total;
  };
  // The king's expected share is its weight over the sum of the spot's weights: 2/33, about 0.061,
  // without the advert and 4/53, about 0.075, with it.
  double plain = kings(false), advert = kings(true);
  // Weights at the king's spot: rarities 3, 3, 4, 5 around the king (5).
  EXPECT_NEAR(plain, 2.0 / (12 + 12 + 5 + 2 + 2), 0.01);
  EXPECT_NEAR(advert, 4.0 / (18 + 18 + 9 + 4 + 4), 0.01);
}

class MasterContentTest : public ::testing::Test {
 protected:
  // A copy of the shipped content with one file changed.
  std::string WithChange(const std::string& file, const std::function<void(nlohmann::json&)>& change) {
    // Copying afresh with overwriting undoes the change made by the case before, so cases can
    // share one folder and each differs from the shipped content in one file.
    for (auto& e : std::filesystem::directory_iterator(DEWLETS_SERVER_DATA_DIR))
      if (e.is_regular_file())  // the master tables; the content folder is not needed here
        std::filesystem::copy_file(e.path(), dir_.path() / e.path().filename(),
                                 std::filesystem::copy_options::overwrite_existing);
    auto path = dir_.path() / file;
    auto doc = nlohmann::json::parse(std::ifstream(path));
    change(doc);
    // The stream is closed at the end of this statement, so the loader sees the full text.
    std::ofstream(path) << doc.dump(1);
    return dir_.path().string();
  }
  // Gives the refusal's message, or an empty text when the content loads. A case whose content is
  // wrongly accepted therefore fails, as no reason can be found in an empty text.
  std::string LoadError(const std::string& dir) {
    try {
      server::MasterContent::Load(dir);
    } catch (const server::MasterContentError& e) {
      return e.what();
    }
    return "";
  }
  TempDir dir_;
};

TEST_F(MasterContentTest, ShippedContentIsComplete) {
  auto m = server::MasterContent::Load(DEWLETS_SERVER_DATA_DIR);
  EXPECT_TRUE(m.Validate().empty());
  ASSERT_EQ(m.species_count(), 53);
  // Looking up every id from 1 to 53 proves there are no gaps; the count alone would not.
  for (int id = 1; id <= 53; ++id) ASSERT_NE(m.FindChara(id), nullptr) << id;
  EXPECT_EQ(m.FindChara(53)->rare, 5);
  EXPECT_EQ(m.FindChara(53)->chara_type, 6);
  std::set<int> types, rarities;
  for (const auto& c : m.charas()) types.insert(c.chara_type), rarities.insert(c.rare);
  EXPECT_EQ(types.size(), 7u);
  EXPECT_EQ(rarities.size(), 5u);
  for (const auto& t : m.time_limits()) EXPECT_EQ(t.time_limit, 30);
  // Two ordinary stages of four spots, then the special stage of five.
  const auto& stages = m.stage_table().stages;
  ASSERT_EQ(stages.size(), 3u);
  EXPECT_EQ(stages[0].spots.size(), 4u);
  EXPECT_EQ(stages[1].spots.size(), 4u);
  EXPECT_TRUE(stages[2].special);
  ASSERT_EQ(stages[2].spots.size(), 5u);
  // How many owned species open the first four special spots; the fifth has a rule of its own,
  // checked below.
  const int owned[] = {5, 15, 25, 35};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(stages[2].spots[static_cast<size_t>(i)].unlock_owned, owned[i]);
  EXPECT_EQ(stages[2].spots[4].unlock, server::kUnlockAllButOne);
}

TEST_F(MasterContentTest, BrokenContentIsRefusedWithTheReason) {
  struct Case {
    const char* file;
    std::function<void(nlohmann::json&)> change;
    const char* reason;
  };
  // Each entry breaks one rule and names a piece of the message that rule must give, so a refusal
  // for some other reason does not pass.
  const Case cases[] = {
      {"m_chara.json", [](auto& d) { d[3]["rare"] = 6; }, "rarity 6"},
      {"m_chara.json", [](auto& d) { d[3]["rare"] = "three"; }, "wrong type"},
      {"m_chara.json", [](auto& d) { d[4]["chara_id"] = 4; }, "appears twice"},
      {"m_chara.json", [](auto& d) { d[52]["rare"] = 4; }, "king"},
      {"m_chara.json", [](auto& d) { d[0]["statement2"] = ""; }, "statement2 is empty"},
      {"m_chara.json", [](auto& d) { d[0]["chara_type"] = 7; }, "type 7"},
      {"m_chara.json", [](auto& d) { d[0]["spot_text"] = "somewhere"; }, "spot_text"},
      {"m_talk.json", [](auto& d) { d.erase(0), d.erase(0); }, "has 1 lines"},
      {"m_talk.json", [](auto& d) { d[0]["chara_id"] = 99; }, "species 99"},
      {"m_target_value.json", [](auto& d) { d[0]["target_value2"] = 1; }, "target_value1 < target_value2"},
      {"m_emotion.json", [](auto& d) { d.erase(6); }, "type 6 is missing"},
      {"m_time_limit.json", [](auto& d) { d[0]["time_limit"] = 0; }, "positive"},
      {"stages.json", [](auto& d) { d["stages"][0]["spots"][0]["spawn"].push_back(99); }, "species 99"},
      {"stages.json", [](auto& d) { d["stages"][0]["spots"][0]["unlock"] = "owned"; }, "special stage"},
      {"stages.json", [](auto& d) { d["stages"][2]["spots"][0]["unlock_owned"] = 0; }, "unlock_owned"},
      {"stages.json", [](auto& d) { d["stages"][0]["spots"][3]["spawn"] = nlohmann::json::array(); }, "can never be caught"},
      {"stages.json", [](auto& d) { d["rarity_weights"]["normal"] = {1, 2}; }, "one weight per rarity"},
      {"stages.json", [](auto& d) { d = nlohmann::json::array(); }, "should hold an object"},
  };
  for (const auto& c : cases) {
    std::string error = LoadError(WithChange(c.file, c.change));
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.file << ": " << error;
  }
  // These two act on the file itself, after the table has run: first text that does not parse,
  // then no file at all.
  std::ofstream(dir_.path() / "m_talk.json") << "{ not json";
  EXPECT_NE(LoadError(dir_.path().string()).find("not valid JSON"), std::string::npos);
  std::filesystem::remove(dir_.path() / "m_talk.json");
  EXPECT_NE(LoadError(dir_.path().string()).find("cannot be read"), std::string::npos);
}

TEST(ReplyRecordTest, EveryFieldSurvivesStorage) {
  server::ReplyRecord full;
  full.with_master = true;
  // A sealed token is arbitrary bytes, so storing it shows that text fields are kept by length and
  // may hold any byte.
  full.sealed_token = server::Seal(server::Sha256("k"), std::string(64, 'f'));
  full.chara_ids = {53, 53, 1};
  full.server_time = "2026-06-01 12:00:00";
  for (int id = 1; id <= 53; ++id) full.charas.push_back({id, id * 1000, id % 2 == 0});
  full.spot = {true, false, true, false, true};
  full.favorite = {53, 7, 0, 2, 1};
  full.ad_time = "2026-06-01 12:10:00";
  full.ad_count = 3;
  // The smallest int is written as -2147483647 - 1 because 2147483648 does not fit an int before
  // the minus sign is applied.
  server::ReplyRecord odd;  // extremes of every number
  odd.chara_ids = {0, -1, 2147483647, -2147483647 - 1};
  odd.charas = {{-5, 2147483647, false}};
  odd.favorite = {-1, 0, 0, 0, 2147483647};
  odd.ad_count = -2147483647 - 1;
  // The default record is included so that empty texts and empty lists go through storage too.
  for (const auto& rec : {server::ReplyRecord{}, full, odd}) {
    auto back = server::ReplyRecord::Decode(rec.Encode());
    ASSERT_TRUE(back);
    EXPECT_TRUE(*back == rec);
  }
  // Some of the counts reach 53000, so the limit holds for more than tiny numbers.
  EXPECT_LT(full.Encode().size(), 512u);  // 53 species in a few hundred bytes
}

TEST(ReplyRecordTest, DamagedBytesAreRefused) {
  server::ReplyRecord rec;
  rec.chara_ids = {4, 5};
  rec.server_time = "2026-06-01 12:00:00";
  rec.charas = {{4, 2, false}, {5, 1, false}};
  std::string good = rec.Encode();
  // Every cut is refused, never read past its end.
  for (size_t n = 0; n < good.size(); ++n) EXPECT_FALSE(server::ReplyRecord::Decode(good.substr(0, n))) << n;
  // The first byte is the layout and the second the flags, so those are replaced one at a time
  // with the rest left valid. The last entry is given its length, 13, because it holds zero bytes
  // at which a plain literal would end.
  const std::string bad[] = {
      good + "x",                                     // trailing bytes
      std::string(1, '\x02') + good.substr(1),        // unknown layout
      good.substr(0, 1) + "\x04" + good.substr(2),     // unknown flag
      good.substr(0, 2) + "\xff\xff\xff\xff\x0f",     // a text longer than the bytes
      std::string("\x01\x00\x00\xff\xff\xff\xff\xff\xff\xff\xff\xff\x01", 13),  // an absurd count
  };
  for (const auto& b : bad) EXPECT_FALSE(server::ReplyRecord::Decode(b)) << server::ToHex(b);
}

TEST(DataDirTest, TheSettingThenThePackagedCopiesThenTheSourceTree) {
  TempDir dir;
  namespace fs = std::filesystem;
  const fs::path setting = dir.path() / "chosen", exe = dir.path() / "bin", build = dir.path() / "build-data",
                 source = dir.path() / "source-data";
  const fs::path beside_exe = exe / "resources" / "ServerData";
  // The folders that exist, the setting passed in, and the folder that must win. The first four
  // cases take away the front runner each time, which walks down the whole order.
  struct Case {
    std::vector<fs::path> present;
    std::string setting;
    fs::path expected;
  };
  const Case cases[] = {
      {{setting, beside_exe, build, source}, setting.string(), setting},
      {{beside_exe, build, source}, "", beside_exe},
      {{build, source}, "", build},
      {{source}, "", source},
      {{}, "", source},  // nothing anywhere: the source path, so the error names it
      {{build}, (dir.path() / "missing").string(), build},  // a setting that names no folder is passed over
  };
  for (const auto& c : cases) {
    // All four places are cleared, because a folder left by the case before could win over the one
    // expected here.
    fs::remove_all(dir.path() / "chosen");
    fs::remove_all(exe);
    fs::remove_all(build);
    fs::remove_all(source);
    for (const auto& p : c.present) fs::create_directories(p);
    engine::LogCapture log;
    std::string chosen = server::ChooseDataDir({c.setting, exe, build, source});
    EXPECT_EQ(fs::path(chosen), c.expected) << c.expected;
    // The warning is due exactly when a setting was given but is no folder. An empty setting means
    // none was given and must stay silent.
    bool named_nothing = !c.setting.empty() && !fs::is_directory(c.setting);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, server::kDataDirVariable), named_nothing ? 1 : 0);
  }
}

TEST(DataDirTest, TheBuildPackagesTheContentWhereTheServerLooks) {
  auto places = server::ThisProcessDataDirPlaces();
  // This build copied server/data into its resources, so that copy wins over the source tree.
  ASSERT_TRUE(std::filesystem::is_directory(places.build_dir)) << places.build_dir;
  for (const auto& e : std::filesystem::directory_iterator(DEWLETS_SERVER_DATA_DIR))
    EXPECT_TRUE(std::filesystem::exists(places.build_dir / e.path().filename())) << e.path().filename();
  // Someone running the tests may have set the variable, and it outranks the packaged copy, so the
  // comparison is made only without it. Whichever folder is chosen must still load.
  if (!std::getenv(server::kDataDirVariable)) {
    EXPECT_EQ(server::DefaultDataDir(), places.build_dir.string());
  }
  EXPECT_NO_THROW(server::MasterContent::Load(server::DefaultDataDir()));
}

}  // namespace
}  // namespace servertest
