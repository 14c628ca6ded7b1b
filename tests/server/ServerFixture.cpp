/*
 * Runs a game server inside the test process and talks to it over HTTP on loopback. A form gets
 * its token and request key from Authed, is turned into text by EncodeForm, posted by PostRaw and
 * parsed by Call, on which the game helpers are built. The server reads its time from now_, so a
 * test moves time by changing that field. Register and Login store the current token in the
 * Player, and forms built earlier keep the old one. StartServer must have run before any request,
 * which SetUp takes care of.
 */
#include "ServerFixture.h"

#include <random>

namespace servertest {

// Keeps the order of the fields and encodes names and values alike: the pairs (spot_id, 1) and (a
// b, c&d) become spot_id=1&a+b=c%26d.
std::string EncodeForm(const Form& form) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  auto enc = [](const std::string& s) {
    std::string out;
    // The unsigned type matters: a negative char would be invalid for isalnum and would index kHex
    // out of range. Byte 0xC3 becomes %C3.
    for (unsigned char c : s) {
      if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '*') {
        out.push_back(static_cast<char>(c));
      } else if (c == ' ') {
        out.push_back('+');
      } else {
        out.push_back('%');
        out.push_back(kHex[c >> 4]);
        out.push_back(kHex[c & 15]);
      }
    }
    return out;
  };
  std::string body;
  for (const auto& [k, v] : form) {
    if (!body.empty()) body += '&';
    body += enc(k) + '=' + enc(v);
  }
  return body;
}

std::string RandomHex32() {
  // One generator per thread, so concurrent callers share no state.
  static thread_local std::mt19937_64 rng{std::random_device{}()};
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string s;
  for (int i = 0; i < 32; ++i) s.push_back(kDigits[rng() % 16]);
  return s;
}

TempDir::TempDir() {
  path_ = std::filesystem::temp_directory_path() / ("dewlets-server-test-" + RandomHex32());
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code overload reports a failed removal without throwing, which a destructor must not
  // do.
  std::filesystem::remove_all(path_, ec);
}

server::ServerConfig ServerFixture::MakeConfig() {
  server::ServerConfig c;
  c.host = "127.0.0.1";
  // Port 0 lets the system pick a free port; StartServer asks the server which one it got.
  c.port = 0;
  // The path is the same on every call within one test, so a restart with this config finds the
  // earlier data.
  c.database = "sqlite:" + (dir_.path() / "server.db").string();
  c.data_dir = DEWLETS_SERVER_DATA_DIR;
  c.time_zone = "UTC";
  c.threads = 16;
  c.player_requests_per_second = 0;
  c.address_requests_per_second = 0;
  c.log_requests = false;
  c.random_seed = 12345;
  // Captures the fixture, so the server must not outlive it. now_ is atomic because the server's
  // threads may read it while the test changes it.
  c.clock = [this] { return now_.load(); };
  return c;
}

void ServerFixture::SetUp() { StartServer(MakeConfig()); }

void ServerFixture::TearDown() { StopServer(); }

void ServerFixture::StartServer(server::ServerConfig config) {
  // The old server has to go first: the assignment below would otherwise build the new one while
  // the old still held the database.
  StopServer();
  server_ = std::make_unique<server::GameServer>(std::move(config));
  server_->Start();
  // Created after Start, when the real port is known. Each restart therefore needs a new client.
  client_ = std::make_unique<httplib::Client>("127.0.0.1", server_->port());
  client_->set_keep_alive(true);
  client_->set_tcp_nodelay(true);
}

void ServerFixture::StopServer() {
  // The client goes first, closing its kept-alive connection before the server is destroyed. Both
  // resets do nothing on null, so repeated stops are fine.
  client_.reset();
  server_.reset();
}

httplib::Result ServerFixture::PostRaw(const std::string& path, const std::string& body) {
  return client_->Post(("/" + path).c_str(), body, "application/x-www-form-urlencoded");
}

nlohmann::json ServerFixture::Call(const std::string& path, const Form& form) {
  auto res = PostRaw(path, EncodeForm(form));
  if (!res) {
    ADD_FAILURE() << path << ": no answer";
    return nlohmann::json::object({{"common", {{"code", -1}}}});
  }
  EXPECT_EQ(res->status, 200) << path;
  // With exceptions off, bad JSON yields a discarded value, which is tested next.
  auto doc = nlohmann::json::parse(res->body, nullptr, false);
  if (doc.is_discarded() || !doc.contains("common")) {
    ADD_FAILURE() << path << ": not a reply: " << res->body;
    return nlohmann::json::object({{"common", {{"code", -1}}}});
  }
  return doc;
}

Player ServerFixture::Register() {
  Player p{RandomHex32(), ""};
  auto reply = Call("user/create", {{"uuid", p.uuid}, {"api_token", RandomHex32()}});
  EXPECT_EQ(Code(reply), 200);
  p.token = reply["action"]["auth_token"].get<std::string>();
  return p;
}

nlohmann::json ServerFixture::Login(Player& p) {
  auto reply = Call("auth/login", {{"uuid", p.uuid}, {"api_token", RandomHex32()}});
  // A refused login leaves the old token in place.
  if (Code(reply) == 200) p.token = reply["action"]["auth_token"].get<std::string>();
  return reply;
}

std::map<int, int> ServerFixture::CountsOf(const nlohmann::json& reply) {
  std::map<int, int> counts;
  for (const auto& c : reply["common"]["user_data"]["u_chara"])
    counts[c["chara_id"].get<int>()] = c["chara_count"].get<int>();
  return counts;
}

std::map<int, int> ServerFixture::Counts(Player& p) {
  // This login replaces p.token, so a form built before the call carries the previous token.
  auto reply = Login(p);
  EXPECT_EQ(Code(reply), 200);
  return CountsOf(reply);
}

Form ServerFixture::Authed(const Player& p, Form fields) {
  Form f{{"auth_token", p.token}};
  f.insert(f.end(), fields.begin(), fields.end());
  // Tests rely on this order: the token is field 0 and the api_token is last.
  f.emplace_back("api_token", RandomHex32());
  return f;
}

Form ServerFixture::IdFields(const std::vector<int>& ids) {
  Form f;
  // Numbering starts at 1 and repeats are kept: {7, 7, 12} gives chara_id1=7, chara_id2=7,
  // chara_id3=12.
  for (size_t i = 0; i < ids.size(); ++i) f.emplace_back("chara_id" + std::to_string(i + 1), std::to_string(ids[i]));
  return f;
}

std::vector<int> ServerFixture::StartRound(const Player& p, int stage, int spot) {
  auto reply =
      Call("collection/start", Authed(p, {{"stage_id", std::to_string(stage)}, {"spot_id", std::to_string(spot)}}));
  EXPECT_EQ(Code(reply), 200) << "start " << stage << "/" << spot;
  return reply["action"]["chara_ids"].get<std::vector<int>>();
}

nlohmann::json ServerFixture::Report(const Player& p, int spot, const std::vector<int>& ids, const char* path) {
  Form f{{"spot_id", std::to_string(spot)}};
  auto idf = IdFields(ids);
  // With no ids only spot_id is sent, which is how an empty catch is reported.
  f.insert(f.end(), idf.begin(), idf.end());
  return Call(path, Authed(p, f));
}

}  // namespace servertest
