/*
 * Checks how JsonUtility turns records into JSON text and back, and what reading does with text
 * that does not fit. The fixture records declare their fields by a macro inside the struct, by a
 * hand-written Fields template or by a macro beside the struct, and Everything nests some of them.
 * Sample() fills a record with values unlike the defaults, so a lost field shows up when whole
 * records are compared. A badly typed field costs only a warning and leaves the field alone, while
 * text of the wrong overall shape fails the whole read. LogCapture is created just before the
 * calls whose warnings are counted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/json/JsonUtility.h"

using engine::JsonUtility;
using engine::LogCapture;
using engine::LogLevel;

namespace fixtures {

// The gap before 6 matters: Legend sits at position 2, so finding 6 in the JSON shows that the
// value is written, not the position or the name.
enum class Kind { Red = 0, Blue = 1, Legend = 6 };

struct Owned {
  int chara_id = 0;
  int chara_count = 0;
  bool hint_flag = false;
  ENGINE_JSON_FIELDS(chara_id, chara_count, hint_flag)
  bool operator==(const Owned&) const = default;
};

struct Spot {
  bool spot1 = false;
  bool spot2 = false;
  ENGINE_JSON_FIELDS(spot1, spot2)
  bool operator==(const Spot&) const = default;
};

struct User {
  std::vector<Owned> u_chara;
  std::vector<Spot> u_spot;
  ENGINE_JSON_FIELDS(u_chara, u_spot)
  bool operator==(const User&) const = default;
};

// Every supported field type, with defaults that differ from zero so "kept the default" shows.
struct Everything {
  int code = -1;
  long long big = -1;
  float ratio = 0.5f;
  double precise = 0.25;
  bool flag = true;
  std::string message = "none";
  std::vector<int> ids;
  std::vector<std::string> names;
  std::vector<bool> switches;
  Kind kind = Kind::Red;
  User user_data;
  ENGINE_JSON_FIELDS(code, big, ratio, precise, flag, message, ids, names, switches, kind, user_data)
  bool operator==(const Everything&) const = default;
};

// Keys that differ from member names, written by hand.
struct Option {
  int id = 0;
  std::string description;
  // One template serves both directions, since v receives a key and a reference to the member and
  // decides whether to read or write it.
  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("desctiprion", description);
  }
};

// A bare aggregate whose fields are declared beside it.
struct Item {
  std::string label;
  std::string serverUrl;
};
ENGINE_JSON_RECORD(Item, label, serverUrl)

}  // namespace fixtures

using namespace fixtures;

namespace {

Everything Sample() {
  Everything e;
  e.code = 200;
  // Above 2147483647, so a detour through a 32-bit integer would change it.
  e.big = 9'000'000'000'000LL;
  // Neither this nor the third below has a short exact decimal form, so equality after a round
  // trip depends on enough digits being written.
  e.ratio = 0.1f;
  e.precise = 1.0 / 3.0;
  e.flag = false;
  e.message = "通信に失敗しました。\"quoted\"\n";
  // The repeated 3 and the empty name below show that lists keep duplicates and empty entries.
  e.ids = {3, 3, 7};
  e.names = {"a", "", "ドゥ"};
  e.switches = {true, false, true};
  e.kind = Kind::Legend;
  e.user_data.u_chara = {{1, 4, true}, {53, 1, false}};
  e.user_data.u_spot = {{true, false}};
  return e;
}

}  // namespace

TEST(JsonUtility, RoundTripKeepsEveryFieldTypeAndUsesMemberNamesAsKeys) {
  Everything in = Sample();
  std::string text = JsonUtility::ToJson(in);
  // Parsing with the library directly keeps a wrong key from passing unseen when writer and reader
  // share the same mistake.
  auto doc = nlohmann::json::parse(text);
  EXPECT_EQ(doc["code"], 200);
  EXPECT_EQ(doc["kind"], 6);
  EXPECT_EQ(doc["user_data"]["u_chara"][1]["chara_id"], 53);
  EXPECT_EQ(doc["user_data"]["u_spot"][0]["spot1"], true);

  auto out = JsonUtility::FromJson<Everything>(text);
  ASSERT_TRUE(out);
  EXPECT_EQ(*out, in);
  EXPECT_EQ(JsonUtility::FromJson<Everything>(JsonUtility::ToJson(in, true)), in);
}

TEST(JsonUtility, HandWrittenAndFreeFieldDeclarationsWorkBothWays) {
  auto opt = JsonUtility::FromJson<Option>(R"({"id": 4, "desctiprion": "dummy reply", "description": "ignored"})");
  ASSERT_TRUE(opt);
  EXPECT_EQ(opt->id, 4);
  EXPECT_EQ(opt->description, "dummy reply");
  EXPECT_EQ(JsonUtility::ToJsonValue(*opt), nlohmann::json::parse(R"({"id":4,"desctiprion":"dummy reply"})"));

  auto items = JsonUtility::FromJson<std::vector<Item>>(R"([{"label":"dev","serverUrl":"https://a/"},{"label":"qa"}])");
  ASSERT_TRUE(items);
  ASSERT_EQ(items->size(), 2u);
  EXPECT_EQ((*items)[0].serverUrl, "https://a/");
  EXPECT_EQ((*items)[1].serverUrl, "");
  // Compares raw text, which pins the compact layout, the order of the keys and that an empty
  // string is written rather than left out.
  EXPECT_EQ(JsonUtility::ToJson((*items)[1]), R"({"label":"qa","serverUrl":""})");
}

TEST(JsonUtility, UnknownKeysAreIgnoredAndMissingKeysKeepDefaults) {
  LogCapture log;
  auto e = JsonUtility::FromJson<Everything>(R"({
    "code": 6, "user_id": 99, "extra": {"deep": [1, 2]},
    "user_data": {"u_chara": [{"chara_id": 5, "user_id": 1}], "u_favorite": []},
    "message": null
  })");
  ASSERT_TRUE(e);
  EXPECT_EQ(e->code, 6);
  EXPECT_EQ(e->big, -1);
  EXPECT_FLOAT_EQ(e->ratio, 0.5f);
  EXPECT_TRUE(e->flag);
  EXPECT_EQ(e->message, "none") << "null reads as absent";
  EXPECT_TRUE(e->ids.empty()) << "a missing array reads as empty";
  EXPECT_TRUE(e->user_data.u_spot.empty());
  ASSERT_EQ(e->user_data.u_chara.size(), 1u);
  EXPECT_EQ(e->user_data.u_chara[0], (Owned{5, 0, false}));
  // Unknown keys, missing keys and a null field are all normal input, so none of them may warn.
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST(JsonUtility, WrongTypesAreLoggedWithTheirPathAndLeaveTheField) {
  struct Case {
    const char* json;
    const char* path;  // expected in the warning
  };
  // The blank closing each path ends the name, so a longer field name would not match. 3000000000
  // does not fit an int, 18446744073709551615 is one less than 2 to the 64th and too big for long
  // long, and 1e300 exceeds the float range.
  const Case cases[] = {
      {R"({"code": "200"})", "field code "},
      {R"({"code": 2.5})", "field code "},
      {R"({"code": 3000000000})", "field code "},
      {R"({"code": -3000000000})", "field code "},
      {R"({"big": 18446744073709551615})", "field big "},
      {R"({"ratio": "fast"})", "field ratio "},
      {R"({"ratio": 1e300})", "field ratio "},
      {R"({"flag": 0})", "field flag "},
      {R"({"message": 12})", "field message "},
      {R"({"ids": {"0": 1}})", "field ids "},
      {R"({"kind": "LEGEND"})", "field kind "},
      {R"({"user_data": "none"})", "field user_data "},
      {R"({"user_data": {"u_chara": [{"chara_id": 1}, {"chara_count": "x"}]}})",
       "field user_data.u_chara[1].chara_count "},
  };
  const Everything defaults;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    LogCapture log;
    auto e = JsonUtility::FromJson<Everything>(c.json);
    ASSERT_TRUE(e) << "a wrong field type is not a failure of the whole text";
    EXPECT_EQ(log.Count(LogLevel::Warning, c.path), 1);
    // That case also reads a good chara_id into a list that is empty by default, so its record
    // cannot equal the defaults.
    if (std::string(c.path).find("u_chara[1]") == std::string::npos) {
      EXPECT_EQ(*e, defaults);
    }
  }
}

TEST(JsonUtility, BadArrayElementsAreDroppedAndTheRestKept) {
  LogCapture log;
  auto e = JsonUtility::FromJson<Everything>(R"({"ids": [1, "2", null, 3.5, 4], "user_data": {"u_spot": [7, {"spot2": true}]}})");
  ASSERT_TRUE(e);
  EXPECT_EQ(e->ids, (std::vector<int>{1, 4}));
  ASSERT_EQ(e->user_data.u_spot.size(), 1u);
  EXPECT_TRUE(e->user_data.u_spot[0].spot2);
  // Indices count positions in the text, not in the result: 3.5 is reported as ids[3] although
  // only the 1 has been kept by then. A null is a bad element here, whereas a null field reads as
  // absent.
  EXPECT_EQ(log.Count(LogLevel::Warning, "field ids[1] "), 1);
  EXPECT_EQ(log.Count(LogLevel::Warning, "field ids[2] "), 1);
  EXPECT_EQ(log.Count(LogLevel::Warning, "field ids[3] "), 1);
  EXPECT_EQ(log.Count(LogLevel::Warning, "field user_data.u_spot[0] "), 1);
}

TEST(JsonUtility, TextThatIsNotTheExpectedJsonIsReportedAsFailure) {
  // "[1, 2]", "\"text\"" and "null" are valid JSON but not objects, so they fail for a record just
  // as broken text does.
  const char* bad[] = {"", "   ", "not json", "<html><body>502 Bad Gateway</body></html>", R"({"code": 200)",
                       R"({"code": 200}})", "[1, 2]", "\"text\"", "null", "\xff\xfe{}"};
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    LogCapture log;
    EXPECT_FALSE(JsonUtility::FromJson<Everything>(text));
    Everything kept = Sample();
    EXPECT_FALSE(JsonUtility::FromJsonOverwrite(text, kept));
    EXPECT_EQ(kept, Sample());
    // Both calls above must warn, hence at least two.
    EXPECT_GE(log.Count(LogLevel::Warning, "JSON:"), 2);
  }
  // The wrong kind at the top level for a list is a failure too.
  EXPECT_FALSE(JsonUtility::FromJson<std::vector<int>>(R"({"a": 1})"));
}

TEST(JsonUtility, OverwriteChangesOnlyTheNamedFieldsInPlace) {
  Everything e = Sample();
  ASSERT_TRUE(JsonUtility::FromJsonOverwrite(
      R"({"code": 6, "ids": [], "user_data": {"u_spot": [{"spot2": true}]}, "message": null})", e));
  Everything expected = Sample();
  expected.code = 6;
  expected.ids.clear();
  // A nested record is overwritten in place; a present array is replaced as a whole.
  expected.user_data.u_spot = {{false, true}};
  EXPECT_EQ(e, expected);

  LogCapture log;
  // Still true despite the bad code, and names after it is still applied.
  ASSERT_TRUE(JsonUtility::FromJsonOverwrite(R"({"code": "x", "names": ["only"]})", e));
  EXPECT_EQ(e.code, 6) << "a wrong type keeps the current value";
  EXPECT_EQ(e.names, (std::vector<std::string>{"only"}));
}

TEST(JsonUtility, WritingInvalidUtf8DoesNotThrow) {
  Everything e;
  // The byte c3 opens a two-byte UTF-8 sequence, but "(" cannot continue it.
  e.message = std::string("ok\xc3(", 4);
  std::string text;
  ASSERT_NO_THROW(text = JsonUtility::ToJson(e));
  auto back = JsonUtility::FromJson<Everything>(text);
  ASSERT_TRUE(back);
  // Only the valid prefix is compared, which leaves open how the bad byte is replaced.
  EXPECT_EQ(back->message.substr(0, 2), "ok");
}
