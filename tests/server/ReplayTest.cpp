// "api_token" as an idempotency key: a retried request gets the reply it got the first time and
// changes nothing more.
#include "ServerFixture.h"

#include <sqlite3.h>

#include <thread>

#include "server/Crypto.h"
#include "server/FormData.h"
#include "server/ReplyCode.h"

namespace servertest {
namespace {

class ReplayTest : public ServerFixture {};

TEST_F(ReplayTest, AReportReplayedAThousandTimesCountsOnceWithIdenticalBodies) {
  Player p = Register();
  auto ids = StartRound(p, 1, 1);
  Form form = Authed(p, {{"spot_id", "1"}});
  auto idf = IdFields(ids);
  // Authed puts api_token last, so inserting at end() - 1 places the id fields just before it and
  // keeps it the final field.
  form.insert(form.end() - 1, idf.begin(), idf.end());
  // The form is encoded once and the text reused. Building it again through Authed would draw a
  // new api_token, and each post would then count as a new request.
  std::string body = EncodeForm(form);
  auto first = PostRaw("collection/getchara", body);
  ASSERT_TRUE(first);
  ASSERT_EQ(Code(nlohmann::json::parse(first->body)), 200);
  now_ += 30;  // a later clock must not show through in a replay
  for (int i = 0; i < 1000; ++i) {
    auto again = PostRaw("collection/getchara", body);
    ASSERT_TRUE(again);
    ASSERT_EQ(again->body, first->body) << i;
  }
  // A round may hold one species twice, so the expectation counts ids instead of assuming one
  // each: ids 4, 4, 9 give {4: 2, 9: 1}.
  std::map<int, int> expected;
  for (int id : ids) ++expected[id];
  EXPECT_EQ(Counts(p), expected);
}

TEST_F(ReplayTest, FiftyConcurrentCopiesOfOneRequestCountOnce) {
  Player p = Register();
  auto ids = StartRound(p, 1, 2);
  Form form = Authed(p, {{"spot_id", "2"}});
  auto idf = IdFields(ids);
  form.insert(form.end() - 1, idf.begin(), idf.end());
  std::string body = EncodeForm(form);
  // Sized before the threads start, so each thread writes only its own element and needs no lock.
  // Growing the vector while they run would move those elements.
  std::vector<std::string> bodies(50);
  std::vector<std::thread> threads;
  // The index is captured by value because the loop goes on changing it. The other captures are
  // references, which stay valid since the threads are joined within this scope.
  for (size_t i = 0; i < bodies.size(); ++i)
    threads.emplace_back([&, i] {
      // Each thread has its own client and so its own connection, which lets the copies overlap.
      // Sharing client_ would send them over one connection, one after another.
      httplib::Client c("127.0.0.1", server_->port());
      c.set_tcp_nodelay(true);
      auto res = c.Post("/collection/getchara", body, "application/x-www-form-urlencoded");
      if (res) bodies[i] = res->body;
      else bodies[i] = "error " + httplib::to_string(res.error());
    });
  // Joining comes before the first ASSERT, because an early return with joinable threads would end
  // the whole process.
  for (auto& t : threads) t.join();
  for (const auto& b : bodies) {
    ASSERT_FALSE(b.empty());
    EXPECT_EQ(b, bodies[0]);
  }
  // Equal bodies alone would not be enough: fifty identical error texts would also match. Those
  // are not JSON, so parsing them here fails the test.
  EXPECT_EQ(Code(nlohmann::json::parse(bodies[0])), 200);
  std::map<int, int> expected;
  for (int id : ids) ++expected[id];
  EXPECT_EQ(Counts(p), expected);
}

TEST_F(ReplayTest, ReplayedRegistrationAndLoginReturnTheSameTokenAndMasterTables) {
  std::string uuid = RandomHex32();
  // There is no auth_token yet, so this form is built by hand; uuid and api_token are all that
  // registration sends.
  std::string body = EncodeForm({{"uuid", uuid}, {"api_token", RandomHex32()}});
  auto first = PostRaw("user/create", body);
  auto again = PostRaw("user/create", body);
  ASSERT_TRUE(first && again);
  EXPECT_EQ(first->body, again->body);
  auto reply = nlohmann::json::parse(again->body);
  EXPECT_EQ(Code(reply), 200);
  EXPECT_EQ(reply["action"]["m_chara"].size(), 53u);
  // That token is the live one.
  Player p{uuid, reply["action"]["auth_token"]};
  EXPECT_EQ(Code(Call("user/favorite", Authed(p, {}))), 200);
}

TEST_F(ReplayTest, RepliesReplayTheSameAfterARestart) {
  std::string uuid = RandomHex32();
  std::string create = EncodeForm({{"uuid", uuid}, {"api_token", RandomHex32()}});
  auto registered = PostRaw("user/create", create);
  ASSERT_TRUE(registered);
  Player p{uuid, nlohmann::json::parse(registered->body)["action"]["auth_token"]};
  std::string start = EncodeForm(Authed(p, {{"stage_id", "1"}, {"spot_id", "3"}}));
  auto opened = PostRaw("collection/start", start);
  ASSERT_TRUE(opened);
  // Only the server and client go away here. The database lives in dir_, which belongs to the
  // fixture, so the next server opens the same file.
  StopServer();
  // Ten minutes pass between the two servers, so a reply built anew would carry other times than
  // the stored one.
  now_ += 600;
  StartServer(MakeConfig());
  auto registered_again = PostRaw("user/create", create);
  auto opened_again = PostRaw("collection/start", start);
  ASSERT_TRUE(registered_again && opened_again);
  EXPECT_EQ(registered_again->body, registered->body);  // the same token, sealed in storage
  EXPECT_EQ(opened_again->body, opened->body);          // the same Dewlets and times
}

TEST_F(ReplayTest, RepliesStoredByTheFirstSchemaStillReplay) {
  Player p = Register();
  Form form = Authed(p, {});
  // The api_token is the last field of an Authed form. It is kept because its digest goes into the
  // hand-written row.
  const std::string key = form.back().second;
  // Register had to run first so that the file and the player exist. The server is stopped before
  // the test opens and alters the file itself.
  StopServer();
  // The first schema kept replies by (identifier digest, key digest), sealed whole.
  const std::string stored_text =
      R"({"action":{},"common":{"code":200,"message":"","server_time":"2026-06-01 11:00:00","user_data":{}}})";
  // The endpoint path is part of this text, so the same fields sent to another endpoint give other
  // digests. Both the sealing key and form_hash are derived from it.
  std::string canonical = "user/adtime\n" + server::FormData::Parse(EncodeForm(form))->Canonical();
  std::string sealed = server::Seal(server::Sha256("seal:" + canonical), "-" + stored_text);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir_.path() / "server.db").c_str(), &db), SQLITE_OK);
  // Puts the older table in place of stored_replies and marks the file as version 1. The other
  // tables, with the registered player, stay as they are.
  ASSERT_EQ(sqlite3_exec(db,
                         "DROP TABLE stored_replies; CREATE TABLE replies(reply_id INTEGER PRIMARY KEY, scope BLOB "
                         "NOT NULL, key_hash BLOB NOT NULL, form_hash BLOB NOT NULL, body BLOB NOT NULL, created_at "
                         "INTEGER NOT NULL); CREATE UNIQUE INDEX replies_by_key ON replies(scope, key_hash); "
                         "PRAGMA user_version=1;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_stmt* insert = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO replies(scope, key_hash, form_hash, body, created_at) VALUES(?,?,?,?,?)",
                               -1, &insert, nullptr),
            SQLITE_OK);
  // The order must follow the column list of the INSERT: scope, key_hash, form_hash, body.
  const std::string values[] = {server::Sha256("id:" + p.uuid), server::Sha256("api:" + key),
                                server::Sha256("form:" + canonical), sealed};
  // SQLite numbers parameters from 1, hence i + 1. Lengths are passed explicitly because digests
  // and sealed bytes may contain zeros.
  for (int i = 0; i < 4; ++i)
    sqlite3_bind_blob(insert, i + 1, values[i].data(), static_cast<int>(values[i].size()), SQLITE_TRANSIENT);
  // Stamped with the fixture's clock, so the row has no age when the server starts again.
  sqlite3_bind_int64(insert, 5, now_);
  // EXPECT rather than ASSERT, so that a failed insert still reaches the cleanup below.
  EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE);
  // The statement has to be finalized first, since sqlite3_close refuses to close a connection
  // that still has one.
  sqlite3_finalize(insert);
  sqlite3_close(db);

  StartServer(MakeConfig());
  auto replayed = PostRaw("user/adtime", EncodeForm(form));
  ASSERT_TRUE(replayed);
  // The stored text says 11:00:00 while the fixture's clock stands at 12:00:00, so a freshly
  // computed reply could not match it.
  EXPECT_EQ(replayed->body, stored_text);
  // Another form under that key is still a conflict.
  form.insert(form.begin(), {"x", "1"});
  EXPECT_EQ(Code(Call("user/adtime", form)), static_cast<int>(server::ReplyCode::RequestConflict));
}

TEST_F(ReplayTest, TheSameKeyWithAnotherFormIsRefused) {
  Player p = Register();
  std::string key = RandomHex32();
  // Sends the same api_token on each call and varies only the spot. Authed would not do here, as
  // it adds a fresh api_token.
  auto start = [&](const std::string& spot) {
    return Call("collection/start", {{"auth_token", p.token}, {"stage_id", "1"}, {"spot_id", spot}, {"api_token", key}});
  };
  auto first = start("1");
  ASSERT_EQ(Code(first), 200);
  EXPECT_EQ(Code(start("2")), static_cast<int>(server::ReplyCode::RequestConflict));
  // Another endpoint with the same key is another form too.
  EXPECT_EQ(Code(Call("user/adtime", {{"auth_token", p.token}, {"api_token", key}})),
            static_cast<int>(server::ReplyCode::RequestConflict));
  // The round is still the first one.
  EXPECT_EQ(Code(Report(p, 1, first["action"]["chara_ids"].get<std::vector<int>>())), 200);
}

TEST_F(ReplayTest, KeysAreForgottenAfterADay) {
  Player p = Register();
  Form form = Authed(p, {});
  auto first = Call("user/adtime", form);
  ASSERT_EQ(Code(first), 200);
  now_ += 3600;
  EXPECT_EQ(Call("user/adtime", form), first);  // still the stored reply
  // Together with the hour above, the clock is now 25 hours past the first request.
  now_ += 24 * 3600;
  Login(p);
  // Only the token in field 0 is replaced by the one from the new login. The api_token at the end
  // is still the original key.
  form[0].second = p.token;
  auto later = Call("user/adtime", form);  // same key, a day later
  ASSERT_EQ(Code(later), 200);
  // A different ad_time shows that the request was carried out again under the later clock and not
  // answered from storage.
  EXPECT_NE(later["common"]["user_data"]["u_ad"][0]["ad_time"], first["common"]["user_data"]["u_ad"][0]["ad_time"]);
}

TEST_F(ReplayTest, KeysBelongToOnePlayer) {
  Player a = Register();
  Player b = Register();
  std::string key = RandomHex32();
  EXPECT_EQ(Code(Call("user/adtime", {{"auth_token", a.token}, {"api_token", key}})), 200);
  // Were keys shared between players, this second use with another token would be a conflict or
  // return the first player's reply.
  auto reply = Call("user/adtime", {{"auth_token", b.token}, {"api_token", key}});
  EXPECT_EQ(Code(reply), 200);
  EXPECT_NE(reply["common"]["user_data"]["u_ad"][0]["ad_time"], "");
}

TEST_F(ReplayTest, RefusedRequestsAreNotStoredSoARetryIsJudgedAfresh) {
  Player p = Register();
  Form form = Authed(p, {{"stage_id", "1"}, {"spot_id", "1"}});
  // Invalid token first: refused and not remembered.
  Form wrong = form;
  // Field 0 is the auth_token. The copy keeps the api_token of the good form, so both requests use
  // one key.
  wrong[0].second = std::string(64, 'a');
  EXPECT_EQ(Code(Call("collection/start", wrong)), static_cast<int>(server::ReplyCode::TokenExpired));
  // Had the refusal been stored under this key, the corrected form would meet a replay or a
  // conflict instead of 200.
  EXPECT_EQ(Code(Call("collection/start", form)), 200);
}

}  // namespace
}  // namespace servertest
