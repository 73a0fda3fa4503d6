/*
 * Finds an installed server, creates a cluster in a new temporary folder, starts it and tears it
 * down again. Construction goes in stages: a stage that fails writes error_ and stops there, and
 * port_ is filled only after a successful start, so a non-empty port_ is what marks the cluster as
 * running. The server's programs run as child processes, while SQL goes through libpq over the
 * chosen port.
 */
#include "data/testing/PostgresTestCluster.h"

#include <libpq-fe.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace KDR::Persistence::testing {

namespace {

namespace fs = std::filesystem;

// The newest installed server's programs; empty when there is none.
std::string ServerPrograms() {
  std::vector<fs::path> found;
  std::error_code ec;
  // With ec, a missing directory gives an empty loop instead of an exception, and the result is
  // then the empty string.
  for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", ec))
    if (fs::exists(entry.path() / "bin" / "pg_ctl", ec)) found.push_back(entry.path() / "bin");
  if (found.empty()) return {};
  // Versions compare as numbers, taken from the folder above "bin". As text "9" would sort after
  // "16"; atoi gives 9 < 16, so back() is the newest.
  std::sort(found.begin(), found.end(), [](const fs::path& a, const fs::path& b) {
    return std::atoi(a.parent_path().filename().c_str()) < std::atoi(b.parent_path().filename().c_str());
  });
  return found.back().string();
}

// Runs the program to its end, as "nobody" when this process is root; its output goes to `log`.
bool Run(std::vector<std::string> argv, const std::string& log) {
  if (::geteuid() == 0) argv.insert(argv.begin(), {"/usr/sbin/runuser", "-u", "nobody", "--"});
  // These pointers refer into argv's strings, so argv must be complete, prefix included, before
  // they are gathered, and stay unchanged until execv.
  std::vector<char*> args;
  for (std::string& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    // Append mode keeps the output of earlier commands in the same log.
    if (FILE* out = std::freopen(log.c_str(), "a", stdout)) (void)out;
    ::dup2(STDOUT_FILENO, STDERR_FILENO);
    ::execv(args[0], args.data());
    ::_exit(127);
  }
  int status = 0;
  // A signal may interrupt the wait; only EINTR is worth another try.
  while (::waitpid(child, &status, 0) < 0)
    if (errno != EINTR) return false;
  // A program that could not be executed exits with 127, and one killed by a signal fails
  // WIFEXITED, so both count as failure.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A port nobody listens on now.
int FreePort() {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  if (s < 0) return 0;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  int port = 0;
  // sin_port is still 0, which lets the kernel choose a free port; getsockname then reads back its
  // choice.
  if (::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &size) == 0)
    port = ntohs(address.sin_port);
  ::close(s);
  return port;
}

}  // namespace

PostgresTestCluster& PostgresTestCluster::Shared() {
  static PostgresTestCluster cluster;
  return cluster;
}

PostgresTestCluster::PostgresTestCluster(bool durable) : durable_(durable) {
  bin_ = ServerPrograms();
  if (bin_.empty()) {
    error_ = "PostgreSQL is not installed (scripts/install-deps installs it)";
    return;
  }
  std::string pattern = (fs::temp_directory_path() / "game-pg-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern holds the real path afterwards.
  if (!::mkdtemp(pattern.data())) {
    error_ = "cannot make a folder for the cluster";
    return;
  }
  // Set as soon as the folder exists.
  folder_ = pattern;
  if (::geteuid() == 0) {
    const passwd* nobody = ::getpwnam("nobody");
    // mkdtemp gives access to the owner alone, so the server's user must own the folder to work in
    // it.
    if (!nobody || ::chown(folder_.c_str(), nobody->pw_uid, nobody->pw_gid) != 0) {
      error_ = "cannot hand the cluster's folder to the user nobody";
      return;
    }
  }
  // The programs' output (this process's file) and the server's log (the server's own).
  const std::string data = folder_ + "/data", log = folder_ + "/commands.log", serverLog = folder_ + "/server.log";
  if (!Run({bin_ + "/initdb", "-D", data, "-U", "game", "--auth=trust", "--locale=C", "-E", "UTF8", "--no-sync"},
           log)) {
    error_ = "initdb failed (see " + log + ")";
    return;
  }
  // Another process can take the port between FreePort's close and the server's start, so each
  // attempt asks for a new one.
  for (int attempt = 0; attempt < 5 && port_.empty(); ++attempt) {
    const std::string port = std::to_string(FreePort());
    const std::string settings =
        "-h 127.0.0.1 -p " + port + " -k " + folder_ + " -c max_connections=200" + (durable_ ? "" : " -c fsync=off");
    // With -w, pg_ctl returns once the server is ready or 120 seconds have passed, so success
    // means it accepts connections.
    if (Run({bin_ + "/pg_ctl", "-D", data, "-l", serverLog, "-w", "-t", "120", "-o", settings, "start"}, log))
      port_ = port;
  }
  if (port_.empty()) error_ = "the cluster did not start (see " + serverLog + ")";
}

PostgresTestCluster::~PostgresTestCluster() {
  // Immediate mode skips the shutdown checkpoint, whose result would be deleted next anyway.
  if (!port_.empty())
    Run({bin_ + "/pg_ctl", "-D", folder_ + "/data", "-m", "immediate", "stop"}, folder_ + "/commands.log");
  std::error_code ec;
  if (!folder_.empty()) fs::remove_all(folder_, ec);
}

std::string PostgresTestCluster::Url(const std::string& database) const {
  return "postgresql://game@127.0.0.1:" + port_ + "/" + database;
}

void PostgresTestCluster::Execute(const std::string& url, const std::string& sql) {
  PGconn* conn = PQconnectdb(url.c_str());
  std::string failure;
  if (PQstatus(conn) != CONNECTION_OK) {
    failure = PQerrorMessage(conn);
  } else {
    PGresult* r = PQexec(conn, sql.c_str());
    // A statement without rows ends in COMMAND_OK, a query in TUPLES_OK; both are successes. The
    // message is copied before PQclear frees it.
    if (PQresultStatus(r) != PGRES_COMMAND_OK && PQresultStatus(r) != PGRES_TUPLES_OK)
      failure = PQresultErrorMessage(r);
    PQclear(r);
  }
  PQfinish(conn);
  // Thrown only after PQfinish, so a failure does not leak the connection.
  if (!failure.empty()) throw std::runtime_error("the test database refused the SQL: " + failure);
}

std::string PostgresTestCluster::NewDatabase() {
  if (!Running()) throw std::runtime_error(error_);
  // Process 4242 gets test_4242_1, then test_4242_2.
  const std::string name = "test_" + std::to_string(::getpid()) + "_" + std::to_string(++databases_);
  // CREATE DATABASE needs an existing database to connect to; initdb creates "postgres".
  Execute(Url("postgres"), "CREATE DATABASE " + name);
  return Url(name);
}

}  // namespace KDR::Persistence::testing
