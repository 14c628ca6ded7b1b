// What only the shared database has to get right: several servers writing one player at once,
// connections that drop, passwords that must never show, and whole servers on one database.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "PgCluster.h"
#include "ServerFixture.h"
#include "engine/core/Debug.h"
#include "server/Crypto.h"
#include "server/DatabaseUrl.h"
#include "server/PostgresStorage.h"

namespace servertest {
namespace {

using server::PostgresStorage;

class PostgresStorageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    try {
      cluster_ = &PgCluster::Shared();
      database_ = cluster_->CreateDatabase();
    } catch (const std::exception& e) {
      FAIL() << e.what();
    }
  }
  std::unique_ptr<PostgresStorage> Open(int max_attempts = 12) {
    PostgresStorage::Options o;
    o.conninfo = cluster_->Uri(database_);
    o.max_attempts = max_attempts;
    return std::make_unique<PostgresStorage>(o);
  }
  PgCluster* cluster_ = nullptr;
  std::string database_;
};

TEST_F(PostgresStorageTest, TwoServersWritingOnePlayerLoseNoUpdate) {
  // Each request reads the advert count and writes it back one higher, and adds a catch: the
  // read-modify-write a lost update would break. `patient` retries its conflicts; `hasty` gives
  // up at the first, and what it gave up must leave no trace.
  auto patient = Open(), hasty = Open(1);
  int64_t player = 0;
  patient->Run([&](server::StorageTx& tx) {
    player = tx.CreatePlayer(server::Sha256("one player"), 1).value_or(0);
    return true;
  });
  constexpr int kThreads = 3, kRequests = 25;
  std::atomic<int> kept{0}, hasty_failures{0}, other_errors{0};
  std::vector<std::thread> threads;
  for (auto* storage : {patient.get(), hasty.get()})
    for (int t = 0; t < kThreads; ++t)
      threads.emplace_back([&, storage] {
        for (int i = 0; i < kRequests; ++i) {
          try {
            storage->Run([&](server::StorageTx& tx) {
              auto rec = tx.LoadRecords(player);
              tx.SaveAd(player, 0, "2026-06-01", rec.ad_count + 1);
              tx.AddCounts(player, {7});
              return true;
            });
            ++kept;
          } catch (const server::StorageError&) {
            (storage == hasty.get() ? hasty_failures : other_errors)++;
          }
        }
      });
  for (auto& t : threads) t.join();
  EXPECT_EQ(other_errors.load(), 0);
  EXPECT_GE(kept.load(), kThreads * kRequests);  // every patient request, and some hasty ones
  patient->Run([&](server::StorageTx& tx) {
    auto rec = tx.LoadRecords(player);
    EXPECT_EQ(rec.ad_count, kept.load());
    EXPECT_EQ(rec.charas.size(), 1u);
    if (!rec.charas.empty()) {
      EXPECT_EQ(rec.charas[0].chara_count, kept.load());
    }
    return false;
  });
  EXPECT_GT(patient->stats().retries + static_cast<uint64_t>(hasty_failures.load()), 0u)
      << "the requests never met, so the test proved nothing";
}

TEST_F(PostgresStorageTest, ALostConnectionIsReplacedOrTheRequestFailsCleanly) {
  auto storage = Open();
  auto count_players = [&] {
    int64_t n = 0;
    storage->Run([&](server::StorageTx& tx) {
      for (int i = 0; i < 3; ++i) n += tx.FindPlayer(server::Sha256("p" + std::to_string(i))).has_value();
      return false;
    });
    return n;
  };
  auto add_player = [&](int i) {
    storage->Run([&](server::StorageTx& tx) { return tx.CreatePlayer(server::Sha256("p" + std::to_string(i)), 1).has_value(); });
  };
  add_player(0);
  const std::string end_sessions = "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = '" +
                                   database_ + "' AND pid <> pg_backend_pid()";
  // The server ends every connection (a restart, an administrator): the next requests reconnect.
  cluster_->Exec("postgres", end_sessions);
  add_player(1);
  EXPECT_EQ(count_players(), 2);
  bool seen = false;
  cluster_->Exec("postgres", end_sessions);
  storage->Read([&](server::StorageReader& r) { seen = !r.FindReply("none").has_value(); });
  EXPECT_TRUE(seen);

  // While no new connection can be made, requests fail with a storage error and keep nothing.
  cluster_->Exec("postgres", "ALTER DATABASE " + database_ + " ALLOW_CONNECTIONS false");
  cluster_->Exec("postgres", end_sessions);
  EXPECT_THROW(add_player(2), server::StorageError);
  EXPECT_THROW(storage->Read([](server::StorageReader&) {}), server::StorageError);
  cluster_->Exec("postgres", "ALTER DATABASE " + database_ + " ALLOW_CONNECTIONS true");
  EXPECT_EQ(count_players(), 2);
  add_player(2);
  EXPECT_EQ(count_players(), 3);

  // No server at all: opening fails with the reason.
  TempDir empty;
  PostgresStorage::Options o;
  o.conninfo = "postgresql:///" + database_ + "?host=" + UriEncode(empty.path().string());
  try {
    PostgresStorage unreachable(o);
    ADD_FAILURE() << "opened a database that is not there";
  } catch (const server::StorageError& e) {
    EXPECT_NE(std::string(e.what()).find("cannot connect"), std::string::npos) << e.what();
  }
}

TEST(DatabaseUrlTest, PasswordsAreMaskedInEverySpelling) {
  struct Case {
    const char* url;
    const char* shown;
    const char* spelled;  // the password as a message might quote it, besides the URL itself
  };
  const Case cases[] = {
      {"postgresql://app:s3cr%40t@db.example:5432/game", "postgresql://app:***@db.example:5432/game", "s3cr@t"},
      {"postgres://app@db/game?sslmode=require&password=s3cr%40t", "postgres://app@db/game?sslmode=require&password=***",
       "s3cr%40t"},
      {"host=db user=app password='s3 cr@t' dbname=game", "host=db user=app password=*** dbname=game", "s3 cr@t"},
      {"postgresql://app@db/game", "postgresql://app@db/game", ""},
      // The user information runs to the '@' even past a '?' (the client library reads "P?W").
      {"postgresql://u:P?W@h/d", "postgresql://u:***@h/d", "P?W"},
      // An unquoted value keeps a backslash-escaped space.
      {"host=h password=P\\ W dbname=d", "host=h password=*** dbname=d", "P W"},
      // Not readable by the client library: nothing but the scheme is shown.
      {"postgresql://u:pw@[::1/x", "postgresql://***", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(server::RedactDatabaseUrl(c.url), c.shown);
    std::string message = std::string("failed for ") + c.url + " (" + c.spelled + ")";
    std::string redacted = server::RedactSecrets(message, c.url);
    if (*c.spelled) {
      EXPECT_EQ(redacted, std::string("failed for ") + c.shown + " (***)");
    } else if (std::string(c.shown) != c.url) {
      EXPECT_EQ(redacted, std::string("failed for ") + c.shown + " ()");
    } else {
      EXPECT_EQ(redacted, message);
    }
  }
}

TEST(DatabaseUrlTest, RedactionTimeGrowsWithTheTextNotWithTheNumberOfPasswords) {
  // Twelve password entries made of the mask's own character: each replacement used to be
  // searched again, tripling the text per entry (minutes and megabytes).
  std::string url;
  for (int i = 0; i < 12; ++i) url += "password=* ";
  std::string redacted = server::RedactSecrets("error in " + url, url);
  EXPECT_LT(redacted.size(), 4 * url.size()) << redacted.size();
  EXPECT_EQ(server::DatabaseUrlSecrets(url), std::vector<std::string>{"*"});
  // The password also hides where it doubles as the user name.
  EXPECT_EQ(server::RedactSecrets("x", "postgresql://same:same@h/d"), "x");
  EXPECT_EQ(server::RedactSecrets("see postgresql://same:same@h/d", "postgresql://same:same@h/d"),
            "see postgresql://***:***@h/d");
}

class PostgresSecretTest : public PostgresStorageTest {
 protected:
  void SetUp() override {
    PostgresStorageTest::SetUp();
    if (HasFatalFailure()) return;
    database_ = cluster_->CreateDatabase(PgCluster::kPasswordUser);
  }
  // Neither spelling of `password` is in `text`.
  static void ExpectHidden(const std::string& text, const std::string& password) {
    EXPECT_EQ(text.find(password), std::string::npos) << text;
    EXPECT_EQ(text.find(UriEncode(password)), std::string::npos) << text;
  }
};

TEST_F(PostgresSecretTest, APasswordNeverShowsInErrorsOrLogs) {
  const std::string wrong = "Wr0ng/Secret:x";
  // Refused sign-in, and a URL libpq cannot parse (its message quotes the whole URL).
  const std::string refused = cluster_->Uri(database_, PgCluster::kPasswordUser, wrong);
  const std::string garbled = "postgresql://" + std::string(PgCluster::kPasswordUser) + ":" + UriEncode(wrong) + "@[::1/x";
  for (const auto& url : {refused, garbled}) {
    try {
      server::OpenStorage(url);
      ADD_FAILURE() << "opened " << server::RedactDatabaseUrl(url);
    } catch (const std::exception& e) {
      ExpectHidden(e.what(), wrong);
      EXPECT_NE(std::string(e.what()).find(url == refused ? "authentication failed" : "***"), std::string::npos)
          << e.what();
    }
  }

  // The right password in the URL: a whole server starts, serves and stops without showing it.
  const std::string good = cluster_->Uri(database_, PgCluster::kPasswordUser, PgCluster::kPassword);
  engine::LogCapture log;
  {
    server::ServerConfig c;
    c.host = "127.0.0.1";
    c.database = good;
    c.data_dir = DEWLETS_SERVER_DATA_DIR;
    c.time_zone = "UTC";
    c.threads = 4;
    c.log_requests = true;
    server::GameServer game(c);
    game.Start();
    httplib::Client client("127.0.0.1", game.port());
    auto res = client.Post("/user/create", "uuid=" + RandomHex32() + "&api_token=" + RandomHex32(),
                           "application/x-www-form-urlencoded");
    ASSERT_TRUE(res);
    EXPECT_EQ(nlohmann::json::parse(res->body)["common"]["code"], 200);
  }
  EXPECT_FALSE(log.lines().empty());
  for (const auto& line : log.lines()) ExpectHidden(line.text, PgCluster::kPassword);
  // And the server refusing to start says why without it.
  try {
    server::ServerConfig c;
    c.database = refused;
    c.data_dir = DEWLETS_SERVER_DATA_DIR;
    server::GameServer game(c);
    ADD_FAILURE() << "started on a refused database";
  } catch (const server::ServerStartError& e) {
    ExpectHidden(e.what(), wrong);
  }
}

TEST_F(PostgresSecretTest, ThePasswordMayComeFromTheEnvironment) {
  const std::string bare = cluster_->Uri(database_, PgCluster::kPasswordUser);
  EXPECT_THROW(server::OpenStorage(bare), server::StorageError);  // it is needed
  ::setenv("PGPASSWORD", PgCluster::kPassword, 1);
  std::unique_ptr<server::Storage> storage;
  EXPECT_NO_THROW(storage = server::OpenStorage(bare));
  ::unsetenv("PGPASSWORD");
  ASSERT_TRUE(storage);
  storage->Run([](server::StorageTx& tx) { return tx.CreatePlayer(server::Sha256("env"), 1).has_value(); });
}

TEST(OpenStorageTest, OnlyKnownSchemesAreOpened) {
  for (const char* url : {"", "sqlite:", "postgres:x", "postgresql:/nohost", "mysql://u:hidden@h/d", "pg://u:hidden@h/d"}) {
    try {
      server::OpenStorage(url);
      ADD_FAILURE() << "opened " << url;
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(std::string(e.what()).find("hidden"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("postgresql://"), std::string::npos) << e.what();
    }
  }
}

// A server on PostgreSQL, and a second instance on the same database behind the same players.
class PostgresServerTest : public ServerFixture {
 protected:
  void SetUp() override {
    try {
      database_ = PgCluster::Shared().CreateDatabase();
    } catch (const std::exception& e) {
      FAIL() << e.what();
    }
    ServerFixture::SetUp();
  }
  server::ServerConfig MakeConfig() override {
    auto c = ServerFixture::MakeConfig();
    c.database = PgCluster::Shared().Uri(database_);
    return c;
  }
  std::string database_;
};

TEST_F(PostgresServerTest, PlayersPlayAcrossTwoServersOnOneDatabase) {
  Player p = Register();
  auto ids = StartRound(p, 1, 1);
  ASSERT_FALSE(ids.empty());
  Form report{{"spot_id", "1"}};
  for (const auto& f : IdFields(ids)) report.push_back(f);
  report = Authed(p, report);
  auto first = Call("collection/getchara", report);
  ASSERT_EQ(Code(first), 200);
  std::map<int, int> expected;
  for (int id : ids) ++expected[id];
  EXPECT_EQ(CountsOf(first), expected);

  // Another instance: the same request is answered as before and changes nothing; the player's
  // records and session are there.
  server::GameServer other(MakeConfig());
  other.Start();
  httplib::Client to_other("127.0.0.1", other.port());
  auto again = to_other.Post("/collection/getchara", EncodeForm(report), "application/x-www-form-urlencoded");
  ASSERT_TRUE(again);
  EXPECT_EQ(nlohmann::json::parse(again->body), first);
  auto fresh = to_other.Post("/collection/start",
                             EncodeForm(Authed(p, {{"stage_id", "1"}, {"spot_id", "1"}})),
                             "application/x-www-form-urlencoded");
  ASSERT_TRUE(fresh);
  EXPECT_EQ(nlohmann::json::parse(fresh->body)["common"]["code"], 200);
  EXPECT_EQ(Counts(p), expected);

  // The rows themselves, through a storage of its own.
  PostgresStorage::Options o;
  o.conninfo = PgCluster::Shared().Uri(database_);
  PostgresStorage storage(o);
  storage.Run([&](server::StorageTx& tx) {
    auto player = tx.FindPlayer(server::Sha256("id:" + p.uuid));
    std::map<int, int> stored;
    if (player)
      for (const auto& c : tx.LoadRecords(*player).charas) stored[c.chara_id] = c.chara_count;
    EXPECT_EQ(stored, expected);
    return false;
  });
  EXPECT_GT(server_->storage_stats().commits, 0u);
}

}  // namespace
}  // namespace servertest
