/*
 * Feeds JSON reply bodies into Cache and checks which of its shared parts change: the status, the
 * user data, the master tables and the sprite tables. A body is parsed and checked as a whole
 * first, and a refused body leaves the stored data as it was. Accepted replies replace the status
 * and user data, while the master tables stay with the first success and the login token carries
 * over until a new one comes. Cache is static, so the fixtures clear it around each test. The
 * sprite tests also point the resource root at a scratch folder, where they create pictures as
 * needed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "DataFixture.h"
#include "engine/core/Debug.h"
#include "engine/resources/Resources.h"
#include "game/data/Cache.h"

using engine::LogCapture;
using engine::LogLevel;
using nlohmann::json;

namespace {

// Text looked for in the captured error log. LoginTokenRule expects it once for a first reply
// without a token and not at all after a login.
constexpr const char* kLogin = "ログインしてください";

// A login reply carrying all five master tables, with a key the records do not name on
// several levels (the server may add such keys).
json LoginReply() {
  // Parsed anew on each call, so a test can erase or change keys in its own copy. The talk rows
  // alternate between species 5 and 53, which makes grouping and order visible, and species 53
  // leaves out most text keys to exercise the defaults.
  return json::parse(R"({
    "action": {
      "auth_token": "tok-1",
      "m_chara": [
        {"chara_id": 5, "name": "Pip", "rare": 1, "stage_text": "Beach", "spot_text": "Shore", "stage_id_album": 1,
         "statement1": "s1", "statement2": "s2", "statement3": "s3", "hint_text": "h", "chara_type": 2,
         "spot_open_id": 0, "created_at": "c", "updated_at": "u", "extra": 1},
        {"chara_id": 53, "name": "King", "rare": 5, "chara_type": 6}
      ],
      "m_target_value": [{"rare": 1, "target_value1": 3, "target_value2": 10}, {"rare": 5, "target_value1": 1, "target_value2": 2}],
      "m_talk": [
        {"talk_id": 1, "chara_id": 5, "text": "a"},
        {"talk_id": 2, "chara_id": 53, "text": "x"},
        {"talk_id": 3, "chara_id": 5, "text": "b"},
        {"talk_id": 4, "chara_id": 53, "text": "y"},
        {"talk_id": 5, "chara_id": 5, "text": "c"}
      ],
      "m_emotion": [{"chara_type": 2, "emotion_id1": 11, "emotion_id2": 12, "emotion_id3": 13, "emotion_id4": 14}],
      "m_time_limit": [{"rare": 1, "time_limit": 30}, {"rare": 5, "time_limit": 10}],
      "future": {"anything": true}
    },
    "common": {
      "code": 200, "message": "ok", "server_time": "2026-06-01 12:00:00",
      "user_data": {
        "u_chara": [{"chara_id": 5, "chara_count": 4, "hint_flag": true, "user_id": 77}],
        "u_spot": [{"spot1": true, "spot2": false, "spot3": true, "spot4": false, "stage_flag": true}],
        "u_favorite": [{"chara_id1": 5, "chara_id2": 0}],
        "u_ad": [{"ad_time": "2026-06-01 12:10:00", "ad_count": 2}]
      }
    }
  })");
}

// A reply of a later call: records only, no token, no master tables.
json PlainReply(int code = 200) {
  // The code is repeated in the message, so PlainReply(6) carries "m6" and a test can tell which
  // reply was stored.
  json r;
  std::string message = "m";
  message += std::to_string(code);
  // The library turns a braced list of string-keyed pairs into an object. The explicit
  // json::object() makes user_data present but empty, which is different from a missing or null
  // one.
  r["common"] = {{"code", code}, {"message", message}, {"user_data", json::object()}};
  return r;
}

// Cache outlives each test object, so data left by one test would be seen by the next in the same
// process.
class CacheTest : public ::testing::Test {
 protected:
  void SetUp() override { Cache::Clear(); }
  void TearDown() override {
    // TearDown runs before the fixture's members are destroyed, so the resource root no longer
    // names a derived fixture's scratch folder when that folder object goes away.
    Cache::Clear();
    engine::Resources::SetRoot({});
  }
};

TEST_F(CacheTest, LoginReplyFillsEveryTableAndRecord) {
  ASSERT_TRUE(Cache::SetSaverData(LoginReply().dump()));
  auto master = Cache::MasterData();
  ASSERT_TRUE(master);

  // The size is asserted first, because the at() calls below throw when a key is absent.
  ASSERT_EQ(master->masterCharas().size(), 2u);
  const m_chara& pip = master->masterCharas().at(5);
  EXPECT_EQ(pip.name, "Pip");
  EXPECT_EQ(pip.rare, 1);
  EXPECT_EQ(pip.stage_text, "Beach");
  EXPECT_EQ(pip.spot_text, "Shore");
  EXPECT_EQ(pip.stage_id_album, 1);
  EXPECT_EQ(pip.statement3, "s3");
  EXPECT_EQ(pip.hint_text, "h");
  // The numbers in the reply are the enum's own values: 2 must equal YELLOW here and 6 must equal
  // LEGEND below. Renumbering DewletType would therefore change what stored replies mean.
  EXPECT_EQ(pip.chara_type, static_cast<int>(Cache::DewletType::YELLOW));
  // Missing keys keep their defaults.
  const m_chara& king = master->masterCharas().at(53);
  EXPECT_EQ(king.statement1, "");
  EXPECT_EQ(king.stage_id_album, 0);
  EXPECT_EQ(king.chara_type, static_cast<int>(Cache::DewletType::LEGEND));

  // Rows are keyed by a field, not by their position. Target values and time limits use rare, so
  // key 5 finds the second row, and emotions use chara_type, so key 2 finds the only row.
  EXPECT_EQ(master->masterTargetValues().at(1).target_value2, 10);
  EXPECT_EQ(master->masterTargetValues().at(5).target_value1, 1);
  EXPECT_EQ(master->masterTimeLimit().at(5).time_limit, 10);
  EXPECT_EQ(master->masterEmotion().at(2).emotion_id4, 14);

  // Talk lines are grouped by species and keep the reply's order within each group.
  auto texts = [&](int id) {
    // Collects one species' lines in stored order; at() throws for a species that has no talk
    // group.
    std::vector<std::string> out;
    for (const m_talk& t : master->masterTalks().at(id)) out.push_back(t.text);
    return out;
  };
  EXPECT_EQ(texts(5), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(texts(53), (std::vector<std::string>{"x", "y"}));

  auto user = Cache::UserData();
  ASSERT_TRUE(user);
  EXPECT_EQ(user->authToken(), "tok-1");
  ASSERT_EQ(user->userCharas().size(), 1u);
  EXPECT_EQ(user->userCharas().at(5).chara_count, 4);
  EXPECT_TRUE(user->userCharas().at(5).hint_flag);
  // u_spot, u_favorite and u_ad arrive as arrays but are read as one optional record each, unlike
  // u_chara, which becomes a map keyed by chara_id.
  ASSERT_TRUE(user->userSpot());
  EXPECT_TRUE(user->userSpot()->spot3);
  EXPECT_FALSE(user->userSpot()->spot4);
  ASSERT_TRUE(user->userFavorite());
  EXPECT_EQ(user->userFavorite()->chara_id1, 5);
  ASSERT_TRUE(user->userAd());
  EXPECT_EQ(user->userAd()->ad_time, "2026-06-01 12:10:00");
  EXPECT_EQ(user->userAd()->ad_count, 2);
  // The login reply has no chara_ids key, and that gives an empty list, not an error.
  EXPECT_TRUE(user->chara_ids().empty());
  EXPECT_TRUE(user->favoriteDewlet.empty());

  auto common = Cache::Common();
  ASSERT_TRUE(common);
  EXPECT_EQ(common->code, 200);
  EXPECT_EQ(common->message, "ok");
}

TEST_F(CacheTest, AbsentAndEmptyTablesGiveEmptyMapsAndAbsentRecords) {
  struct Case {
    const char* name;
    const char* body;
  };
  // Three ways to have no rows: the section is missing, the arrays are there but empty, or
  // user_data is an empty object. All must be accepted and look the same to readers.
  const Case cases[] = {
      {"no action at all", R"({"common": {"code": 200}})"},
      {"empty arrays", R"({"action": {"auth_token": "t", "m_chara": [], "m_target_value": [], "m_talk": [],
                           "m_emotion": [], "m_time_limit": [], "chara_ids": []},
                           "common": {"code": 200, "user_data": {"u_chara": [], "u_spot": [], "u_favorite": [],
                           "u_ad": []}}})"},
      {"empty user data", R"({"action": {"auth_token": "t"}, "common": {"code": 200, "user_data": {}}})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clearing per case makes sure the results come from this body and not from one stored by an
    // earlier case.
    Cache::Clear();
    ASSERT_TRUE(Cache::SetSaverData(c.body));
    auto master = Cache::MasterData();
    ASSERT_TRUE(master);
    EXPECT_TRUE(master->masterCharas().empty());
    EXPECT_TRUE(master->masterTargetValues().empty());
    EXPECT_TRUE(master->masterTalks().empty());
    EXPECT_TRUE(master->masterTimeLimit().empty());
    EXPECT_TRUE(master->masterEmotion().empty());
    auto user = Cache::UserData();
    ASSERT_TRUE(user);
    EXPECT_TRUE(user->userCharas().empty());
    // An empty array gives no record at all for the single-record tables, so callers must test
    // these before using them.
    EXPECT_FALSE(user->userSpot());
    EXPECT_FALSE(user->userFavorite());
    EXPECT_FALSE(user->userAd());
    EXPECT_TRUE(user->chara_ids().empty());
  }
}

TEST_F(CacheTest, BodiesThatAreNotRepliesChangeNothing) {
  ASSERT_TRUE(Cache::SetSaverData(LoginReply().dump()));
  // These are kept to show below that the stored objects are still the same ones after each
  // refused body.
  auto master = Cache::MasterData();
  auto user = Cache::UserData();
  auto common = Cache::Common();

  // The bodies cover blank text, text that is not JSON, JSON that is not an object, objects
  // without common, a common that is not an object, and a cut-off body. A token inside action does
  // not help when common is missing.
  const char* bodies[] = {"",       "   ",       "not json", "<html>error</html>", "[]", "42", "\"text\"",
                          "{}",     R"({"action": {"auth_token": "x"}})",
                          R"({"common": 200})",  R"({"common": null})", R"({"common": [1]})", R"({"common": {)"};
  for (const char* body : bodies) {
    SCOPED_TRACE(body);
    // Parsing alone and all three setters must refuse the body, so none of them can be a way
    // around the check.
    EXPECT_FALSE(Cache::ParseReply(body));
    EXPECT_FALSE(Cache::SetCommonData(std::string_view(body)));
    EXPECT_FALSE(Cache::SetSaverData(body));
    EXPECT_FALSE(Cache::SetUserData(std::string_view(body)));
    EXPECT_EQ(Cache::Common(), common);
    EXPECT_EQ(Cache::UserData(), user);
    EXPECT_EQ(Cache::MasterData(), master);
  }
}

TEST_F(CacheTest, AReplyWithAFieldOfTheWrongTypeIsNotAReply) {
  ASSERT_TRUE(Cache::SetSaverData(LoginReply().dump()));
  auto user = Cache::UserData();
  auto common = Cache::Common();
  // Each body is valid JSON with one bad field, and that field refuses the whole reply. A single
  // "two" among the chara_ids is enough, and 99999999999 is above 2147483647, the largest 32-bit
  // int. The code must be present, while other tests show that the message may be missing.
  const char* bodies[] = {
      R"({"common": {"code": "200"}})",
      R"({"common": {"message": "no code"}})",
      R"({"action": {"auth_token": 7}, "common": {"code": 200}})",
      R"({"action": {"chara_ids": [1, "two", 3]}, "common": {"code": 200}})",
      R"({"action": {"m_chara": [{"chara_id": 9, "rare": 99999999999}]}, "common": {"code": 200}})",
      R"({"common": {"code": 200, "user_data": {"u_chara": {"chara_id": 1}}}})",
  };
  for (const char* body : bodies) {
    SCOPED_TRACE(body);
    // A fresh capture for each body, so a warning from an earlier one cannot satisfy the count.
    LogCapture log;
    EXPECT_FALSE(Cache::ParseReply(body));
    EXPECT_FALSE(Cache::SetSaverData(body));
    EXPECT_GT(log.Count(LogLevel::Warning, "reply"), 0);
    EXPECT_EQ(Cache::UserData(), user);
    EXPECT_EQ(Cache::Common(), common);
  }
}

TEST_F(CacheTest, ASuccessReplyMustCarryTheTablesItsEndpointPromises) {
  using T = Cache::ReplyTables;
  json records = PlainReply();
  // Empty arrays are enough to keep the promise: the check is for the tables being present, not
  // for rows in them.
  records["common"]["user_data"] = {{"u_chara", json::array()}, {"u_spot", json::array()},
                                    {"u_favorite", json::array()}, {"u_ad", json::array()}};
  json round = records;
  // The inner {3, 7} becomes a JSON array because its elements are not string-keyed pairs. A round
  // reply needs this list on top of the four record tables.
  round["action"] = {{"chara_ids", {3, 7}}};
  json login = LoginReply();
  json noTalk = login;
  noTalk["action"].erase("m_talk");
  json noToken = login;
  // An empty token counts as none when a login is promised.
  noToken["action"]["auth_token"] = "";
  struct Case {
    const char* name;
    json body;
    T promised;
    bool accepted;
  };
  // The promise is checked only for success: code 12 passes as a Login reply with no tables at
  // all, so callers must still look at the code.
  const Case cases[] = {
      {"status only", PlainReply(), T::Status, true},
      {"records", records, T::Records, true},
      {"records missing", PlainReply(), T::Records, false},
      {"round", round, T::Round, true},
      {"round without its Dewlets", records, T::Round, false},
      {"login", login, T::Login, true},
      {"login without a master table", noTalk, T::Login, false},
      {"login without a token", noToken, T::Login, false},
      {"an error needs no tables", PlainReply(12), T::Login, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Cache::ParseReply(c.body.dump(), c.promised).has_value(), c.accepted);
  }
}

TEST_F(CacheTest, CommonDataReplacesOnlyTheStatus) {
  ASSERT_TRUE(Cache::SetSaverData(LoginReply().dump()));
  auto user = Cache::UserData();
  // An error code is still a proper reply. It is stored as the status, and the user data stays the
  // same object.
  ASSERT_TRUE(Cache::SetCommonData(PlainReply(6).dump()));
  EXPECT_EQ(Cache::Common()->code, 6);
  EXPECT_EQ(Cache::Common()->message, "m6");
  EXPECT_EQ(Cache::UserData(), user);

  // SetUserData takes the status from the body too: the code goes from 6 back to 200, and the user
  // data is a new object.
  ASSERT_TRUE(Cache::SetUserData(std::string_view(PlainReply(200).dump())));
  EXPECT_EQ(Cache::Common()->code, 200);
  EXPECT_NE(Cache::UserData(), user);
}

TEST_F(CacheTest, LoginTokenRule) {
  // The first reply of a process without a token: logged, token empty.
  {
    LogCapture log;
    // PlainReply has no action and Cache holds no earlier token. The reply is still accepted; the
    // missing token only shows as one logged error and an empty string.
    ASSERT_TRUE(Cache::SetSaverData(PlainReply().dump()));
    EXPECT_EQ(log.Count(LogLevel::Error, kLogin), 1);
    EXPECT_EQ(Cache::UserData()->authToken(), "");
  }
  // A login gives the token; later replies without one keep it, silently.
  {
    LogCapture log;
    ASSERT_TRUE(Cache::SetSaverData(LoginReply().dump()));
    EXPECT_EQ(Cache::UserData()->authToken(), "tok-1");
    json noToken = PlainReply();
    // An empty token is treated like a missing one, so "tok-1" is kept. The repeated 3 in
    // chara_ids must survive, as the list is neither sorted nor stripped of duplicates.
    noToken["action"] = {{"auth_token", ""}, {"chara_ids", {3, 3, 7}}};
    ASSERT_TRUE(Cache::SetSaverData(noToken.dump()));
    EXPECT_EQ(Cache::UserData()->authToken(), "tok-1");
    EXPECT_EQ(Cache::UserData()->chara_ids(), (std::vector<int>{3, 3, 7}));
    ASSERT_TRUE(Cache::SetSaverData(PlainReply().dump()));
    EXPECT_EQ(Cache::UserData()->authToken(), "tok-1");
    // This covers all three replies of the block, including the two that brought no token.
    EXPECT_EQ(log.Count(LogLevel::Error, kLogin), 0);
    // Nothing in the log ever shows the token.
    for (const auto& line : log.lines()) EXPECT_EQ(line.text.find("tok-1"), std::string::npos) << line.text;
  }
  // A new login replaces it.
  json again = LoginReply();
  // Only the token is changed here. It belongs to the user data, so a second login can replace it
  // even though the master tables stay fixed.
  again["action"]["auth_token"] = "tok-2";
  ASSERT_TRUE(Cache::SetSaverData(again.dump()));
  EXPECT_EQ(Cache::UserData()->authToken(), "tok-2");
}

TEST_F(CacheTest, MasterDataIsFixedByTheFirstSuccessfulReply) {
  ASSERT_TRUE(Cache::SetSaverData(LoginReply().dump()));
  auto first = Cache::MasterData();
  // Keeps a row's address, to check that a later reply neither rebuilds nor moves the table under
  // callers that hold references.
  const m_chara* pip = &first->masterCharas().at(5);

  json other = LoginReply();
  // json::array forces the outer list to be an array, here with one object in it. If the second
  // reply were taken over, species 99 would appear and species 5 would lose its three talk lines.
  other["action"]["m_chara"] = json::array({{{"chara_id", 99}, {"name", "Other"}}});
  other["action"]["m_talk"] = json::array();
  ASSERT_TRUE(Cache::SetSaverData(other.dump()));

  EXPECT_EQ(Cache::MasterData(), first);
  EXPECT_EQ(&Cache::MasterData()->masterCharas().at(5), pip) << "references into the tables stay valid";
  EXPECT_EQ(Cache::MasterData()->masterCharas().count(99), 0u);
  EXPECT_EQ(Cache::MasterData()->masterTalks().at(5).size(), 3u);
}

TEST_F(CacheTest, RepeatedKeysKeepTheFirstRow) {
  LogCapture log;
  // One repeat in a master table and one in a user table. Each must log one warning, which makes
  // the count of 2 below, and the later row is dropped: the count stays 1 and does not become 9.
  ASSERT_TRUE(Cache::SetSaverData(R"({"action": {"m_chara": [{"chara_id": 1, "name": "first"},
      {"chara_id": 1, "name": "second"}]}, "common": {"code": 200, "user_data": {"u_chara": [
      {"chara_id": 2, "chara_count": 1}, {"chara_id": 2, "chara_count": 9}]}}})"));
  EXPECT_EQ(Cache::MasterData()->masterCharas().at(1).name, "first");
  EXPECT_EQ(Cache::UserData()->userCharas().at(2).chara_count, 1);
  EXPECT_EQ(log.Count(LogLevel::Warning, "repeats"), 2);
}

TEST_F(CacheTest, EveryNewUserDataStartsWithNoFavouritesBeingEdited) {
  ASSERT_TRUE(Cache::SetSaverData(LoginReply().dump()));
  // The edit is written into the current user data object. The next reply builds a new one, and
  // this list is not carried over as the token is, so unsaved edits end there.
  Cache::UserData()->favoriteDewlet = {5, 53};
  ASSERT_TRUE(Cache::SetSaverData(PlainReply().dump()));
  EXPECT_TRUE(Cache::UserData()->favoriteDewlet.empty());
}

class CacheSpriteTest : public CacheTest {
 protected:
  // The base SetUp clears Cache first, so sprites stored from another folder cannot answer for
  // this one.
  void SetUp() override {
    CacheTest::SetUp();
    engine::Resources::SetRoot(root.path());
  }
  // The path is given as the resource path, without an extension, so the same string can be
  // compared with the sprite's name.
  void Picture(const std::string& path) { datatest::WriteBytes(root.path() / (path + ".png"), datatest::TinyPng()); }
  datatest::TempFolder root;
};

TEST_F(CacheSpriteTest, SpeciesPicturesUseAtLeastThreeDigits) {
  Picture("Dewlet/Sprites/005");
  Picture("Dewlet/Sprites/1234");
  Picture("Dewlet/Sprites/123");
  Picture("Dewlet/Sprites/5");  // the unpadded name is never asked for
  for (auto [id, path] : std::vector<std::pair<int, std::string>>{
           {5, "Dewlet/Sprites/005"}, {1234, "Dewlet/Sprites/1234"}, {123, "Dewlet/Sprites/123"}}) {
    // Padding only fills up to three digits: 5 becomes 005, while 123 and 1234 stay as they are.
    auto sprite = Cache::GetDewletSprite(id);
    ASSERT_TRUE(sprite) << id;
    EXPECT_EQ(sprite->name(), path);
  }
  // Served from the table afterwards, even once the file is gone.
  auto five = Cache::GetDewletSprite(5);
  // With the file deleted, a second load could not succeed, so getting the same sprite back shows
  // that it came from the table.
  std::filesystem::remove(root.path() / "Dewlet/Sprites/005.png");
  EXPECT_EQ(Cache::GetDewletSprite(5), five);
}

TEST_F(CacheSpriteTest, MissingPicturesLogOnlyForIcons) {
  LogCapture log;
  // A miss returns nothing and is not remembered, so the next call looks for the file again.
  EXPECT_FALSE(Cache::GetDewletSprite(7));
  EXPECT_TRUE(log.lines().empty()) << "a missing species picture is silent";
  // Nothing was stored: once the picture exists it is found.
  Picture("Dewlet/Sprites/007");
  EXPECT_TRUE(Cache::GetDewletSprite(7));

  EXPECT_FALSE(Cache::GetSpeechBubbleSprites(3));
  EXPECT_FALSE(Cache::GetTypeIconSprites(3));
  // One error from each of the two icon getters; the missing species picture above adds none.
  EXPECT_EQ(log.Count(LogLevel::Error, "アイコンのリソースがありません"), 2);

  // The icon names use the same three-digit padding: 11 becomes 011 and 2 becomes 002.
  Picture("Dewlet/SpeechBubble/011");
  Picture("Dewlet/TypeIcon/002");
  ASSERT_TRUE(Cache::GetSpeechBubbleSprites(11));
  EXPECT_EQ(Cache::GetSpeechBubbleSprites(11)->name(), "Dewlet/SpeechBubble/011");
  ASSERT_TRUE(Cache::GetTypeIconSprites(2));
  EXPECT_EQ(Cache::GetTypeIconSprites(2)->name(), "Dewlet/TypeIcon/002");
}

TEST_F(CacheSpriteTest, SandPicturesSmallMediumBig) {
  for (const char* size : {"small", "medium", "big"}) {
    // The variant number comes last in the candy names but inside the stage prefix in the stage
    // names, and the third family has no number.
    Picture(std::string("Collects/Sands/candy_") + size + "_2");
    Picture(std::string("Collects/Sands/stage3_sand_") + size);
    Picture(std::string("Collects/Sands/dewlet_candy_") + size);
  }
  // A missing sprite is turned into an empty string, so one comparison checks the order small,
  // medium, big and any gaps.
  auto names = [](const Cache::SandSprites& s) {
    std::vector<std::string> out;
    for (const auto& sprite : s) out.push_back(sprite ? sprite->name() : "");
    return out;
  };
  EXPECT_EQ(names(Cache::GetNomalSandSprite(2)),
            (std::vector<std::string>{"Collects/Sands/candy_small_2", "Collects/Sands/candy_medium_2",
                                      "Collects/Sands/candy_big_2"}));
  EXPECT_EQ(names(Cache::GetStageSandSprite(3)),
            (std::vector<std::string>{"Collects/Sands/stage3_sand_small", "Collects/Sands/stage3_sand_medium",
                                      "Collects/Sands/stage3_sand_big"}));
  EXPECT_EQ(names(Cache::GetDewletSandSprite()),
            (std::vector<std::string>{"Collects/Sands/dewlet_candy_small", "Collects/Sands/dewlet_candy_medium",
                                      "Collects/Sands/dewlet_candy_big"}));
  // A variant without pictures is stored with empty entries and not asked for again.
  EXPECT_EQ(names(Cache::GetNomalSandSprite(9)), (std::vector<std::string>{"", "", ""}));
  // Unlike a missing species picture, a missing sand set is remembered. A picture added after the
  // first request is not seen, so it has to exist before that.
  Picture("Collects/Sands/candy_small_9");
  EXPECT_EQ(names(Cache::GetNomalSandSprite(9)), (std::vector<std::string>{"", "", ""}));
}

}  // namespace
