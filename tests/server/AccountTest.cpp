// Registration, login and login tokens, against the running server.
#include "ServerFixture.h"

#include <fstream>

#include "server/ReplyCode.h"

namespace servertest {
namespace {

// Sends requests to a running server and checks the reply code, the token and the records that
// come back, then which settings a server refuses to start with. Register and Login give a Player
// whose token Authed puts into later calls, and now_ moves the server's clock without waiting. The
// last test does without the fixture and runs two servers in turn over one folder.
class AccountTest : public ServerFixture {};

TEST_F(AccountTest, HealthCheckAndUnknownPathsAreTransportAnswers) {
  auto health = client_->Get("/healthz");
  ASSERT_TRUE(health);
  EXPECT_EQ(health->status, 200);
  EXPECT_EQ(health->body, "ok");
  auto missing = PostRaw("user/nothing", "a=b");
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->status, 404);
  auto wrong_method = client_->Get("/user/create");
  // Only success is ruled out for a GET on this path; the exact status is left open.
  ASSERT_TRUE(wrong_method);
  EXPECT_NE(wrong_method->status, 200);
}

TEST_F(AccountTest, RegisterAnswersTokenEveryMasterTableAndEmptyRecords) {
  auto reply = Call("user/create", {{"uuid", RandomHex32()}, {"api_token", RandomHex32()}});
  ASSERT_EQ(Code(reply), 200);
  const auto& action = reply["action"];
  std::string token = action["auth_token"];
  EXPECT_EQ(token.size(), 64u);  // 256 bits
  // No character outside the lower-case hexadecimal digits may occur.
  EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(action["m_chara"].size(), 53u);
  EXPECT_EQ(action["m_target_value"].size(), 5u);
  EXPECT_EQ(action["m_emotion"].size(), 7u);
  EXPECT_EQ(action["m_time_limit"].size(), 5u);
  // A lower bound, unlike the exact counts above, so added talk lines do not break the test.
  EXPECT_GE(action["m_talk"].size(), 106u);
  for (const char* key : {"chara_id", "name", "rare", "stage_text", "spot_text", "stage_id_album", "statement1",
                          "statement2", "statement3", "hint_text", "chara_type", "spot_open_id", "created_at",
                          "updated_at"})
    EXPECT_TRUE(action["m_chara"][0].contains(key)) << key;
  const auto& user = reply["common"]["user_data"];
  EXPECT_TRUE(user["u_chara"].empty());
  // Spots, favourites and ads start as one row of default values, while the species list starts
  // with no rows at all.
  ASSERT_EQ(user["u_spot"].size(), 1u);
  EXPECT_FALSE(user["u_spot"][0]["spot1"].get<bool>());
  ASSERT_EQ(user["u_favorite"].size(), 1u);
  EXPECT_EQ(user["u_favorite"][0]["chara_id5"], 0);
  ASSERT_EQ(user["u_ad"].size(), 1u);
  EXPECT_EQ(user["u_ad"][0]["ad_time"], "");
  EXPECT_EQ(user["u_ad"][0]["ad_count"], 0);
  EXPECT_EQ(reply["common"]["server_time"], "2026-06-01 12:00:00");
}

TEST_F(AccountTest, AnIdentifierIsRegisteredOnce) {
  Player p = Register();
  auto again = Call("user/create", {{"uuid", p.uuid}, {"api_token", RandomHex32()}});
  // The api_token differs from the first call, so the refusal rests on the uuid alone.
  EXPECT_EQ(Code(again), static_cast<int>(server::ReplyCode::AlreadyRegistered));
  EXPECT_EQ(again["action"]["auth_token"], "");
  EXPECT_FALSE(again["common"]["message"].get<std::string>().empty());
  // The first registration still logs in.
  EXPECT_EQ(Code(Login(p)), 200);
}

TEST_F(AccountTest, MalformedIdentifiersAreRefused) {
  // Each entry breaks the rule of 32 lower-case hexadecimal digits in its own way. The last has
  // the right length and fails only by its final g.
  const char* bad[] = {"",
                       "0123456789abcdef0123456789abcde",     // 31 digits
                       "0123456789abcdef0123456789abcdef0",   // 33 digits
                       "0123456789ABCDEF0123456789ABCDEF",    // upper case
                       "01234567-89ab-cdef-0123-456789abcdef", // hyphens
                       "0123456789abcdef0123456789abcdeg"};
  // At login a malformed identifier is one that was never registered: the client starts afresh
  // instead of failing the same way on every start.
  for (const char* uuid : bad) {
    EXPECT_EQ(Code(Call("user/create", {{"uuid", uuid}, {"api_token", RandomHex32()}})),
              static_cast<int>(server::ReplyCode::BadRequest))
        << uuid;
    EXPECT_EQ(Code(Call("auth/login", {{"uuid", uuid}, {"api_token", RandomHex32()}})),
              static_cast<int>(server::ReplyCode::IdentityVoid))
        << uuid;
  }
  // A well-formed uuid is not enough; the api_token must be there too.
  auto no_key = Call("user/create", {{"uuid", RandomHex32()}});
  EXPECT_EQ(Code(no_key), static_cast<int>(server::ReplyCode::BadRequest));
}

TEST_F(AccountTest, UnknownIdentifierOnLoginAnswersCodeSix) {
  auto reply = Call("auth/login", {{"uuid", RandomHex32()}, {"api_token", RandomHex32()}});
  // Written as a number on purpose: this is the value that travels in the reply, and renumbering
  // the enum must fail here.
  EXPECT_EQ(Code(reply), 6);
  EXPECT_EQ(reply["common"]["message"], std::string(server::ReplyMessage(server::ReplyCode::IdentityVoid)));
  EXPECT_EQ(reply["action"]["auth_token"], "");
}

TEST_F(AccountTest, LoginIssuesAFreshTokenAndRetiresTheOldOne) {
  Player p = Register();
  // Copied before the login, because Login replaces the token inside p.
  std::string first = p.token;
  auto reply = Login(p);
  ASSERT_EQ(Code(reply), 200);
  EXPECT_NE(p.token, first);
  EXPECT_EQ(reply["action"]["m_chara"].size(), 53u);
  Player old{p.uuid, first};
  // The old token is refused although no time has passed: the new login alone retired it.
  EXPECT_EQ(Code(Call("user/adtime", Authed(old, {}))), static_cast<int>(server::ReplyCode::TokenExpired));
  EXPECT_EQ(Code(Call("user/adtime", Authed(p, {}))), 200);
}

TEST_F(AccountTest, TokensExpireAfterTheIdlePeriodButUseKeepsThemAlive) {
  Player p = Register();
  const int64_t idle = MakeConfig().token_idle_seconds;
  // Used every little while, the token lives well past one idle period.
  for (int i = 0; i < 4; ++i) {
    // Four steps of half a period add up to two whole periods. Without renewal the third call, at
    // one and a half periods, would already be refused.
    now_ += idle / 2;
    EXPECT_EQ(Code(Call("user/favorite", Authed(p, {}))), 200) << i;
  }
  // One second past the period, counted from the last successful call.
  now_ += idle + 1;
  auto reply = Call("user/favorite", Authed(p, {}));
  EXPECT_EQ(Code(reply), static_cast<int>(server::ReplyCode::TokenExpired));
  EXPECT_EQ(Code(Login(p)), 200);
  EXPECT_EQ(Code(Call("user/favorite", Authed(p, {}))), 200);
}

TEST_F(AccountTest, EveryErrorCodeHasAJapaneseMessage) {
  // Goes through the server's own list, so a code added there is checked without a change here.
  for (server::ReplyCode code : server::kAllReplyCodes) {
    std::string_view m = server::ReplyMessage(code);
    // Success is the one code whose message must be empty.
    if (code == server::ReplyCode::Success) {
      EXPECT_TRUE(m.empty());
      continue;
    }
    EXPECT_FALSE(m.empty()) << static_cast<int>(code);
    // Japanese text: multi-byte UTF-8, ending with a full stop of the language.
    EXPECT_NE(m.find("\xE3\x80\x82"), std::string_view::npos) << static_cast<int>(code);
  }
}

TEST_F(AccountTest, PlainHttpOnlyOnLoopback) {
  EXPECT_TRUE(server::IsLoopbackHost("127.0.0.1"));
  // The whole 127.x.x.x range is loopback, not just 127.0.0.1.
  EXPECT_TRUE(server::IsLoopbackHost("127.1.2.3"));
  EXPECT_TRUE(server::IsLoopbackHost("::1"));
  EXPECT_TRUE(server::IsLoopbackHost("localhost"));
  EXPECT_FALSE(server::IsLoopbackHost("0.0.0.0"));
  EXPECT_FALSE(server::IsLoopbackHost("192.168.1.5"));
  EXPECT_FALSE(server::IsLoopbackHost("::"));
  EXPECT_FALSE(server::IsLoopbackHost("example.com"));
  auto config = MakeConfig();
  config.host = "0.0.0.0";
  // A separate database file, so the refusal cannot come from sharing the one the fixture's server
  // has open.
  config.database = "sqlite:" + (dir_.path() / "other.db").string();
  EXPECT_THROW(server::GameServer{config}, server::ServerStartError);
}

TEST_F(AccountTest, BrokenSettingsRefuseToStart) {
  // Starts from a working configuration and changes one setting, so each refusal below has a
  // single cause.
  auto with = [&](auto change) {
    auto c = MakeConfig();
    c.database = "sqlite:" + (dir_.path() / "other.db").string();
    change(c);
    return c;
  };
  EXPECT_THROW(server::GameServer{with([](auto& c) { c.database = "mysql://x"; })}, server::ServerStartError);
  // A database whose folder cannot be made (a file stands where the folder would be).
  std::ofstream(dir_.path() / "a-file") << "x";
  EXPECT_THROW(server::GameServer{with([&](auto& c) { c.database = "sqlite:" + (dir_.path() / "a-file" / "x.db").string(); })},
               server::ServerStartError);
  EXPECT_THROW(server::GameServer{with([](auto& c) { c.data_dir = "/nonexistent"; })}, server::ServerStartError);
  // Shaped like a path: a zone name must not lead out of the zone folder. The next case is a plain
  // name that no zone has.
  EXPECT_THROW(server::GameServer{with([](auto& c) { c.time_zone = "../../etc/passwd"; })}, server::ServerStartError);
  EXPECT_THROW(server::GameServer{with([](auto& c) { c.time_zone = "Mars/Olympus"; })}, server::ServerStartError);
  EXPECT_THROW(server::GameServer{with([](auto& c) { c.tls_cert = "/nonexistent.pem"; })}, server::ServerStartError);
  // A port already taken fails Start, not silently.
  server::GameServer second(with([&](auto& c) { c.port = server_->port(); }));
  // The constructor above has to succeed with the same port; only Start may throw.
  EXPECT_THROW(second.Start(), server::ServerStartError);
}

}  // namespace
}  // namespace servertest

namespace servertest {
namespace {

TEST(EmbeddedServerTest, TheGamesServerKeepsItsPlayersAcrossRestarts) {
  // Both servers use this folder, and it must outlive them.
  TempDir dir;
  auto config = server::EmbeddedConfig(dir.path().string());
  std::string uuid = RandomHex32();
  {
    // The inner scope destroys the first server before the second opens the same database.
    server::GameServer s(config);
    s.Start();
    EXPECT_TRUE(s.running());
    // The address is put together from port(), so the test does not depend on a fixed port.
    EXPECT_EQ(s.base_url(), "http://127.0.0.1:" + std::to_string(s.port()) + "/");
    httplib::Client c("127.0.0.1", s.port());
    auto res = c.Post("/user/create", EncodeForm({{"uuid", uuid}, {"api_token", RandomHex32()}}),
                      "application/x-www-form-urlencoded");
    ASSERT_TRUE(res);
    EXPECT_EQ(nlohmann::json::parse(res->body)["common"]["code"], 200);
    s.Stop();
    EXPECT_FALSE(s.running());
    s.Stop();  // twice is harmless
  }
  // The file name is part of the promise: under another name, players already stored would not be
  // found.
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "server.db"));
  server::GameServer again(config);
  again.Start();
  httplib::Client c("127.0.0.1", again.port());
  // The uuid comes from the first server's registration and the api_token is new, so success means
  // the player was read back from the file.
  auto res = c.Post("/auth/login", EncodeForm({{"uuid", uuid}, {"api_token", RandomHex32()}}),
                    "application/x-www-form-urlencoded");
  ASSERT_TRUE(res);
  EXPECT_EQ(nlohmann::json::parse(res->body)["common"]["code"], 200);
}

}  // namespace
}  // namespace servertest
