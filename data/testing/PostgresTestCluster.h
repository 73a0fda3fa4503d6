#pragma once
// A throwaway PostgreSQL cluster for tests and benchmarks: initdb and pg_ctl from the installed
// server (/usr/lib/postgresql/<version>/bin) in a new temporary folder, listening on 127.0.0.1 at a
// free port, with trust authentication for that address only. Run as root, the server runs as the
// unprivileged user "nobody", as PostgreSQL requires. One cluster per program (Shared), stopped and
// removed when the program ends; each test takes a database of its own.
#include <string>

namespace KDR::Persistence::testing {

class PostgresTestCluster {
 public:
  // The program's cluster, started on first use.
  static PostgresTestCluster& Shared();

  // `durable`: the server syncs its writes as a deployment's does (benchmarks); else it does not
  // (tests, which never kill the database itself).
  explicit PostgresTestCluster(bool durable = false);
  ~PostgresTestCluster();
  PostgresTestCluster(const PostgresTestCluster&) = delete;
  PostgresTestCluster& operator=(const PostgresTestCluster&) = delete;

  bool Running() const { return !port_.empty(); }
  // Why it is not running (no PostgreSQL installed, a start that failed).
  const std::string& Error() const { return error_; }
  // The URI of a new, empty database.
  std::string NewDatabase();
  // The URI of an existing database of the cluster.
  std::string Url(const std::string& database) const;
  // Runs the SQL on that database; std::runtime_error when it fails.
  static void Execute(const std::string& url, const std::string& sql);

 private:
  std::string folder_, bin_, port_, error_;
  int databases_ = 0;
  bool durable_ = false;
};

}  // namespace KDR::Persistence::testing
