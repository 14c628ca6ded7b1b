#pragma once
// A throwaway PostgreSQL cluster for the test process: initdb into a fresh temporary folder and
// `postgres` listening only on a Unix socket in that folder. Started on first use, once per
// process, and stopped (the folder removed) when the tests end. PostgreSQL refuses to run as
// root, so a root test process runs it as the system user postgres.
#include <string>

namespace servertest {

class PgCluster {
 public:
  /// A role that logs in with a password (scram-sha-256); every other role is trusted.
  static constexpr const char* kPasswordUser = "dewlets_pw";
  /// Its password: characters a URL must percent-encode, so both spellings are checked.
  static constexpr const char* kPassword = "Pw@d:ew/lets Secret";

  /// The cluster, started on first use. Throws std::runtime_error saying why it cannot run
  /// (no PostgreSQL installed, initdb or the server failed); later calls throw the same.
  static PgCluster& Shared();
  /// Stops the shared cluster if it runs (at the end of the tests).
  static void StopShared();

  /// A fresh, empty database owned by `owner`; returns its name.
  std::string CreateDatabase(const std::string& owner = "dewlets");
  /// A libpq URI for `database` as `user`, with `password` in it when not empty.
  std::string Uri(const std::string& database, const std::string& user = "dewlets",
                  const std::string& password = "") const;
  /// Runs `sql` (a test's own constant text) as the superuser on `database`; throws std::runtime_error.
  void Exec(const std::string& database, const std::string& sql) const;

  const std::string& folder() const { return folder_; }

  ~PgCluster();
  PgCluster(const PgCluster&) = delete;
  PgCluster& operator=(const PgCluster&) = delete;

 private:
  PgCluster();
  void Stop();

  std::string folder_;
  int server_pid_ = 0;
  int databases_ = 0;
};

/// Percent-encodes every byte but letters, digits and "-._~".
std::string UriEncode(const std::string& s);

}  // namespace servertest
