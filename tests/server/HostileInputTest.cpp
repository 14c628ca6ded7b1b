// Requests a cheater or a broken client might send: no token, a wrong token, SQL metacharacters
// in every field, floods. Each is answered with an error and changes nothing.
#include "ServerFixture.h"

#include <thread>

#include "server/rules/Endpoints.h"
#include "server/ReplyCode.h"

namespace servertest {
namespace {

class HostileInputTest : public ServerFixture {
 protected:
  // Everything a player's records hold, read through a login.
  nlohmann::json Snapshot(Player& p) {
    auto reply = Login(p);
    auto user = reply["common"]["user_data"];
    return user;
  }

  // A valid form for each endpoint, given a player with an open, unreported round.
  Form ValidForm(std::string_view path, const Player& p, const std::vector<int>& round) {
    if (path == "user/create") return {{"uuid", RandomHex32()}, {"api_token", RandomHex32()}};
    if (path == "auth/login") return {{"uuid", p.uuid}, {"api_token", RandomHex32()}};
    if (path == "user/adtime") return Authed(p, {});
    if (path == "collection/start") return Authed(p, {{"stage_id", "1"}, {"spot_id", "1"}});
    if (path == "collection/getchara" || path == "collection/result") {
      Form f{{"spot_id", "1"}};
      auto ids = IdFields(round);
      f.insert(f.end(), ids.begin(), ids.end());
      return Authed(p, f);
    }
    if (path == "user/favorite") return Authed(p, IdFields({round[0]}));
    ADD_FAILURE() << "no valid form for " << path << ": add one here";
    return {};
  }
};

TEST_F(HostileInputTest, EveryEndpointWithoutOrWithAWrongTokenChangesNothing) {
  Player p = Register();
  // Something to protect: a caught Dewlet and an open round.
  auto ids = StartRound(p, 1, 1);
  ASSERT_EQ(Code(Report(p, 1, ids)), 200);
  auto before = Snapshot(p);
  auto open_round = StartRound(p, 1, 1);
  std::string stale = p.token;
  Login(p);  // `stale` is now a token that was issued but replaced
  const std::string wrong_tokens[] = {"", std::string(64, '0'), stale, p.token.substr(0, 63), p.token + "0",
                                      std::string(p.token.rbegin(), p.token.rend())};
  for (const server::EndpointHandler* e : server::AllEndpoints()) {
    if (e->caller() != server::Caller::LoggedIn) continue;
    std::string path(e->path());
    Form valid = ValidForm(path, p, open_round);
    // Without the field at all.
    Form none;
    for (auto& f : valid)
      if (f.first != "auth_token") none.push_back(f);
    EXPECT_EQ(Code(Call(path, none)), static_cast<int>(server::ReplyCode::TokenExpired)) << path;
    for (const auto& t : wrong_tokens) {
      Form f = valid;
      f[0].second = t;
      EXPECT_EQ(Code(Call(path, f)), static_cast<int>(server::ReplyCode::TokenExpired)) << path << " " << t;
    }
  }
  auto after = Snapshot(p);
  EXPECT_EQ(after, before);
  // The open round survived every attempt.
  EXPECT_EQ(Code(Report(p, 1, open_round)), 200);
}

TEST_F(HostileInputTest, SqlMetacharactersInEveryFieldChangeNothing) {
  const std::string payloads[] = {"' OR '1'='1",
                                  "1; DROP TABLE players; --",
                                  "1' UNION SELECT id_hash FROM players --",
                                  "\" OR \"\"=\"",
                                  "1) OR (1=1",
                                  "%27%20OR%201=1",
                                  std::string("1\0--", 4),
                                  "1 OR 1=1",
                                  "\\'; DELETE FROM charas; --"};
  Player p = Register();
  Player other = Register();
  auto first = StartRound(other, 1, 1);
  ASSERT_EQ(Code(Report(other, 1, first)), 200);
  auto other_before = Snapshot(other);
  for (const server::EndpointHandler* e : server::AllEndpoints()) {
    std::string path(e->path());
    for (size_t field = 0;; ++field) {
      auto round = StartRound(p, 1, 1);
      auto before = Snapshot(p);
      Form valid = ValidForm(path, p, round);
      if (path == "user/favorite" && field == 0) {
        // Favourites need an owned species; own the round's first one.
        ASSERT_EQ(Code(Report(p, 1, {round[0]})), 200);
        round = StartRound(p, 1, 1);
        before = Snapshot(p);
        valid = ValidForm(path, p, round);
      }
      if (field >= valid.size()) break;
      for (const auto& bad : payloads) {
        Form f = valid;
        f[field].second = bad;
        auto reply = Call(path, f);
        EXPECT_NE(Code(reply), 200) << path << " " << f[field].first << " = " << bad;
      }
      EXPECT_EQ(Snapshot(p), before) << path << " field " << valid[field].first;
    }
  }
  EXPECT_EQ(Snapshot(other), other_before);
  // The tables are all still there and working.
  auto round = StartRound(p, 1, 2);
  EXPECT_EQ(Code(Report(p, 2, round)), 200);
}

TEST_F(HostileInputTest, MalformedAndOversizedBodies) {
  Player p = Register();
  for (const char* body : {"uuid=%zz&api_token=a", "uuid=%4", "=x&api_token=a", "api_token=a&api_token=b",
                           "\xff\xfe\x00garbage"}) {
    auto res = PostRaw("auth/login", body);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(Code(nlohmann::json::parse(res->body)), static_cast<int>(server::ReplyCode::BadRequest)) << body;
  }
  auto huge = PostRaw("auth/login", "uuid=" + std::string(100000, 'a'));
  ASSERT_TRUE(huge);
  EXPECT_EQ(huge->status, 413);  // a transport fault
}

class RateLimitTest : public ServerFixture {
 protected:
  server::ServerConfig MakeConfig() override {
    auto c = ServerFixture::MakeConfig();
    c.player_requests_per_second = 0.001;
    c.player_burst = 5;
    return c;
  }
};

TEST_F(RateLimitTest, APlayerFloodingIsAnsweredWithItsOwnCode) {
  Player p = Register();  // 1 request of the player's allowance
  int limited = 0, ok = 0;
  for (int i = 0; i < 8; ++i) {
    int code = Code(Call("user/adtime", Authed(p, {})));
    (code == 200 ? ok : limited) += code == 200 || code == static_cast<int>(server::ReplyCode::TooManyRequests);
  }
  EXPECT_EQ(ok, 4);
  EXPECT_EQ(limited, 4);
  // Another player is not held back.
  Player q = Register();
  EXPECT_EQ(Code(Call("user/adtime", Authed(q, {}))), 200);
}

TEST_F(RateLimitTest, LoggingInAgainDoesNotRefillTheAllowance) {
  Player p = Register();
  Login(p);  // 2 of 5
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Code(Call("user/adtime", Authed(p, {}))), 200);
  const int limited = static_cast<int>(server::ReplyCode::TooManyRequests);
  // The allowance is spent: neither the old token, a new login, nor the token it would bring help.
  EXPECT_EQ(Code(Call("user/adtime", Authed(p, {}))), limited);
  EXPECT_EQ(Code(Call("auth/login", {{"uuid", p.uuid}, {"api_token", RandomHex32()}})), limited);
  EXPECT_EQ(Code(Call("user/adtime", Authed(p, {}))), limited);
}

class AddressLimitTest : public ServerFixture {
 protected:
  server::ServerConfig MakeConfig() override {
    auto c = ServerFixture::MakeConfig();
    c.address_requests_per_second = 0.001;
    c.address_burst = 4;
    return c;
  }
};

class TrustedProxyTest : public AddressLimitTest {
 protected:
  server::ServerConfig MakeConfig() override {
    auto c = AddressLimitTest::MakeConfig();
    c.trusted_proxies = "192.0.2.1,127.0.0.1";
    return c;
  }
};

// Behind a trusted proxy each client address has its own allowance; the header is taken only
// from the proxy, and only when it holds an address.
TEST_F(TrustedProxyTest, EachClientBehindTheProxyHasItsOwnAllowance) {
  auto login_from = [&](const std::string& client) {
    httplib::Headers headers;
    if (!client.empty()) headers.emplace("X-Real-IP", client);
    auto res = client_->Post("/auth/login", headers, EncodeForm({{"uuid", RandomHex32()}, {"api_token", RandomHex32()}}),
                             "application/x-www-form-urlencoded");
    return res ? Code(nlohmann::json::parse(res->body)) : -1;
  };
  const int limited = static_cast<int>(server::ReplyCode::TooManyRequests);
  for (int i = 0; i < 4; ++i) EXPECT_NE(login_from("203.0.113.7"), limited);
  EXPECT_EQ(login_from("203.0.113.7"), limited);
  EXPECT_NE(login_from("203.0.113.8"), limited);
  EXPECT_NE(login_from("2001:db8::1"), limited);
  // Not an address: the proxy's own address counts (four left of its allowance).
  for (int i = 0; i < 4; ++i) EXPECT_NE(login_from("203.0.113.7\nforged"), limited);
  EXPECT_EQ(login_from(""), limited);
}

TEST_F(AddressLimitTest, AClientCannotNameItsOwnAddress) {
  int limited = 0;
  for (int i = 0; i < 6; ++i) {
    httplib::Headers headers{{"X-Real-IP", "203.0.113." + std::to_string(i)}};
    auto res = client_->Post("/auth/login", headers, EncodeForm({{"uuid", RandomHex32()}, {"api_token", RandomHex32()}}),
                             "application/x-www-form-urlencoded");
    limited += res && Code(nlohmann::json::parse(res->body)) == static_cast<int>(server::ReplyCode::TooManyRequests);
  }
  EXPECT_EQ(limited, 2);
}

TEST_F(AddressLimitTest, OneAddressFloodingIsLimitedWhateverTheIdentity) {
  int limited = 0;
  for (int i = 0; i < 6; ++i) {
    auto reply = Call("auth/login", {{"uuid", RandomHex32()}, {"api_token", RandomHex32()}});
    limited += Code(reply) == static_cast<int>(server::ReplyCode::TooManyRequests);
    EXPECT_FALSE(reply["common"]["message"].get<std::string>().empty());
  }
  EXPECT_EQ(limited, 2);
}

}  // namespace
}  // namespace servertest
