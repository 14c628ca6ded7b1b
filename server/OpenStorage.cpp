// The storage a database URL names.
#include <stdexcept>

#include "server/PostgresStorage.h"
#include "server/SqliteStorage.h"
#include "server/Storage.h"

namespace server {

std::unique_ptr<Storage> OpenStorage(const std::string& url) { return OpenStorage(url, PostgresTuning{}); }

// The URL's prefix picks the storage; `tuning` reaches only PostgreSQL. A URL that fits no
// accepted form throws std::invalid_argument.
std::unique_ptr<Storage> OpenStorage(const std::string& url, const PostgresTuning& tuning) {
  // The messages never repeat the URL: it may hold a password.
  auto starts = [&](std::string_view prefix) { return url.rfind(prefix, 0) == 0; };
  constexpr std::string_view kSqlite = "sqlite:";
  // "sqlite:data/a.db" passes on "data/a.db". A bare "sqlite:" has no path and falls through to
  // the last throw.
  if (starts(kSqlite) && url.size() > kSqlite.size())
    return std::make_unique<SqliteStorage>(SqliteStorage::Options{url.substr(kSqlite.size())});
  if (starts("postgresql://") || starts("postgres://")) {
    PostgresStorage::Options o;
    o.conninfo = url;
    o.max_connections = tuning.max_connections;
    o.max_attempts = tuning.max_attempts;
    return std::make_unique<PostgresStorage>(std::move(o));
  }
  // Reached by text such as "postgres:mydb", which lacks the "://" tested above, so the message
  // can be specific to PostgreSQL.
  if (starts("postgres"))
    throw std::invalid_argument("a PostgreSQL database is given as a URL: postgresql://USER@HOST:PORT/DATABASE");
  throw std::invalid_argument("database must be given as sqlite:PATH or postgresql://USER@HOST:PORT/DATABASE");
}

}  // namespace server
