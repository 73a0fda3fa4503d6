/*
 * Keeps the game's records as JSON documents in one PostgreSQL table, each row with a version that
 * a write must match, so that two servers cannot silently overwrite each other. Saves run on the
 * main thread: `Put` stages a row, `Ship` hands the staged batch to the writer thread, and that
 * thread runs each batch as one transaction on its own connection. Results wait in `done` until
 * `RunCompletions` applies them on the main thread and calls the callbacks. Reads combine the
 * stored rows with those in `pending`, so a caller sees its own saves before they are written. The
 * main thread's fields are used without a lock; the mutex guards what both threads touch. Staged
 * saves stay in memory until `Commit`, `WaitForWrites`, a transfer or the destructor ships them.
 */
#include "data/persistence/PostgresDataStorage.h"

#include <libpq-fe.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cinttypes>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <thread>
#include <type_traits>
#include <utility>

#include "core/log/BattleManagerLog.h"
#include "data/persistence/StoreKeys.h"
#include "data/persistence/StoredSecrets.h"
#include "data/records/AccountInfo.h"
#include "data/records/CharacterData.h"
#include "data/records/Clan.h"
#include "data/records/LeaderboardRecords.h"
#include "data/records/OrderData.h"
#include "data/records/SeasonRecords.h"
#include "data/records/WalletData.h"
#include "data/records/WorldRecords.h"
#include "platform/records/Json.h"

namespace KDR::Persistence {

namespace {

using platform::Json;

void LogError(const std::string& text) {
  BattleManagerLog::Log(BM::GameLogType::Error, "[PostgresDataStorage] " + text);
}
void LogInfo(const std::string& text) { BattleManagerLog::Log(BM::GameLogType::Info, "[PostgresDataStorage] " + text); }

// libpq ends its messages with a newline; it is cut off so that a reason can be joined into one
// log line.
std::string Trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

// With `replace`, bytes that are not valid UTF-8 become the replacement character; the default
// handler would throw and stop the save.
std::string Dump(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

template <class T>
std::string TextOf(const T& record) {
  Json j;
  platform::JsonWrite(j, record);
  return Dump(j);
}

// ---- libpq

class Result {
 public:
  // Takes ownership of the result. It may be null, as libpq returns null when it runs out of
  // memory, and the accessors used before any row is read cope with that.
  explicit Result(PGresult* result) : result_(result) {}
  ~Result() { PQclear(result_); }
  // The source is left with null, which PQclear ignores, so the result is freed once.
  Result(Result&& other) noexcept : result_(std::exchange(other.result_, nullptr)) {}
  Result(const Result&) = delete;
  Result& operator=(const Result&) = delete;
  Result& operator=(Result&&) = delete;

  // A statement without rows ends as COMMAND_OK, a SELECT or a RETURNING as TUPLES_OK. A null
  // result counts as a fatal error here.
  bool Ok() const {
    const ExecStatusType status = PQresultStatus(result_);
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
  }
  int Rows() const { return PQntuples(result_); }
  // The length comes from libpq and not from a terminator. An SQL NULL reads as an empty text.
  std::string Text(int row, int column) const {
    return std::string(PQgetvalue(result_, row, column), static_cast<std::size_t>(PQgetlength(result_, row, column)));
  }
  // Reads the decimal text of the value, which works because `Run` asks for results in text
  // format.
  int64_t Int(int row, int column) const { return std::strtoll(PQgetvalue(result_, row, column), nullptr, 10); }
  // The five-character SQLSTATE, by which `WriteRow` tells a uniqueness conflict from other
  // errors; empty when the result carries none.
  std::string SqlState() const {
    const char* state = PQresultErrorField(result_, PG_DIAG_SQLSTATE);
    return state ? state : "";
  }
  std::string Error() const {
    const char* error = PQresultErrorMessage(result_);
    return Trimmed(error && *error ? error : "no answer from the database");
  }

 private:
  PGresult* result_;
};

// Owns one libpq connection. A PGconn must not be used by two threads at once, which is why the
// main thread and the writer each have their own.
class Connection {
 public:
  explicit Connection(const std::string& url) : conn_(PQconnectdb(url.c_str())) {
    if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
      // The message lives inside the connection, so it is copied before PQfinish. The connection
      // is finished here because the destructor does not run when a constructor throws.
      const std::string reason = conn_ ? Trimmed(PQerrorMessage(conn_)) : "out of memory";
      if (conn_) PQfinish(conn_);
      throw std::runtime_error("cannot connect to the database: " + reason);
    }
    // The database's notices (a table that exists already) are not the server's log lines.
    PQsetNoticeProcessor(
        conn_, [](void*, const char*) {}, nullptr);
  }
  ~Connection() { PQfinish(conn_); }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Tells the last state libpq noticed, without asking the server: a connection that dropped while
  // idle still looks alive until a command on it fails.
  bool Alive() const { return PQstatus(conn_) == CONNECTION_OK; }
  // A connection that broke is opened again; false when it cannot be.
  bool Mend() {
    if (Alive()) return true;
    // Reopens with the same settings and blocks until that succeeds or fails. Whatever the old
    // session held, such as an open transaction, is gone.
    PQreset(conn_);
    return Alive();
  }
  // Runs one statement and leaves the check of the result to the caller. The parameters travel as
  // text with no type given, hence the casts such as `$4::integer` in the SQL.
  Result Run(const char* sql, const std::vector<std::string>& params = {}) {
    std::vector<const char*> values;
    values.reserve(params.size());
    // The pointers refer to `params`, which outlives the call. As C strings they end at the first
    // null character, so a key holding one would arrive cut short; `Put` refuses such keys.
    for (const std::string& p : params) values.push_back(p.c_str());
    return Result(
        PQexecParams(conn_, sql, static_cast<int>(values.size()), nullptr, values.data(), nullptr, nullptr, 0));
  }
  // A script of several statements, without parameters.
  void Script(const char* sql) {
    // PQexec takes several statements separated by semicolons, which PQexecParams does not.
    // `Migrate` has already opened a transaction, so the script becomes part of it.
    Result result(PQexec(conn_, sql));
    if (!result.Ok()) throw std::runtime_error(result.Error());
  }
  // As `Run`, but a failure throws with the database's message. `Migrate` uses it so that a failed
  // step leaves its loop and reaches the rollback.
  Result Must(const char* sql, const std::vector<std::string>& params = {}) {
    Result result = Run(sql, params);
    if (!result.Ok()) throw std::runtime_error(result.Error());
    return result;
  }

 private:
  PGconn* conn_;
};

// ---- the schema

// Each step moves the schema on by one version; a step once shipped is never changed.
constexpr const char* kMigrations[] = {
    // 1: the records and the servers.
    R"sql(
CREATE TABLE game_records (
  family text COLLATE "C" NOT NULL,
  server text COLLATE "C" NOT NULL,
  key text COLLATE "C" NOT NULL,
  version bigint NOT NULL,
  doc json NOT NULL,
  name text COLLATE "C" NOT NULL DEFAULT '',
  name2 text COLLATE "C" NOT NULL DEFAULT '',
  a integer NOT NULL DEFAULT 0,
  b integer NOT NULL DEFAULT 0,
  c integer NOT NULL DEFAULT 0,
  PRIMARY KEY (family, server, key));
CREATE UNIQUE INDEX game_records_one_per_account ON game_records (family, key)
  WHERE family IN ('accounts', 'characters', 'wallets');
CREATE INDEX game_records_by_name ON game_records (family, server, name);
CREATE INDEX game_records_by_name2 ON game_records (family, server, name2);
CREATE INDEX game_records_by_rank ON game_records (family, server, a, b, c DESC, name);
CREATE TABLE game_servers (server text PRIMARY KEY, seen timestamptz NOT NULL);
)sql",
    // 2: mails looked up by their receiver (a character's mails go with it to another server).
    R"sql(
UPDATE game_records SET name = coalesce(doc->>'receiver', '') WHERE family = 'mails';
)sql",
};
// `Migrate` reads the array by version number up to kSchemaVersion, so a step added without
// raising that constant, or the other way round, must not compile.
static_assert(static_cast<int32_t>(std::size(kMigrations)) == PostgresDataStorage::kSchemaVersion);

// ---- families

enum Family : int {
  // The values index kFamilyNames, `familiesInFlight` and the counts in `Complete`, and they order
  // the RowKeys. A new family goes before kFamilyCount with its name at the same position. The
  // rows in the table carry the name, not the number.
  kAccounts,
  kCharacters,
  kClans,
  kWallets,
  kOrders,
  kAuctions,
  kMails,
  kArenas,
  kLeaderboards,
  kWalletTransactions,
  kGameEvents,
  kFamilyCount
};
// The names the save reports carry, as the file store's.
constexpr const char* kFamilyNames[kFamilyCount] = {"accounts",     "characters",         "clans",     "wallets",
                                                    "orders",       "auctions",           "mails",     "arenas",
                                                    "leaderboards", "walletTransactions", "gameEvents"};

// A record as it is written: its key, its document and the values it is looked up by.
struct Row {
  Row() = default;
  // Leaves `a`, `b` and `c` at 0; the characters' and leaderboards' row builders set them
  // afterwards.
  Row(Family f, std::string k, std::string d, std::string n = {}, std::string n2 = {})
      : family(f), key(std::move(k)), doc(std::move(d)), name(std::move(n)), name2(std::move(n2)) {}

  Family family = kAccounts;
  std::string key;
  std::string doc;  // empty: removed
  // What they hold depends on the family. `name` is an account's current server, a character's id,
  // a mail's receiver, a transaction's sender or a leaderboard entry's user; `name2` is a
  // character's name or a transaction's receiver. The other families leave them empty.
  std::string name, name2;
  // For characters `a` is 1 for a player and `c` is the trophies; for leaderboards they are the
  // game event, the season and the score. The other families keep 0.
  int32_t a = 0, b = 0, c = 0;
};

// The expected version of a write that follows another of the same key still on its way.
constexpr int64_t kFollow = -1;
// The writer's mark of a key whose last write was refused: what follows it is refused too.
constexpr int64_t kRefused = -2;

// One write inside a batch. `expected` is the version the stored row should have when its turn
// comes; kFollow leaves it to the writer to fill that in.
struct Entry {
  Row row;
  int64_t expected = 0;  // 0: the row must not exist yet
  std::string moveTo;    // the server the row goes to (a transfer), else empty
};

using RowKey = std::pair<int, std::string>;

// A look-up run on the writer's connection, in turn with the commits.
struct Query {
  std::string sql;
  std::vector<std::string> params;
};

// Commits and look-ups share one queue, so a look-up sees the commits queued before it. A job is
// one or the other: with `query` set, the entries are not looked at.
struct CommitJob {
  uint64_t id = 0;
  std::vector<Entry> entries;
  std::optional<Query> query;  // a look-up instead
};

// A row as a look-up reads it.
struct Found {
  // The fields follow the column order of the look-ups' SELECT lists. `version` is kFollow when
  // the row was taken from `pending` and not from the database.
  std::string key;
  int64_t version = 0;
  std::string doc;
  std::string name;
  int32_t c = 0;
};

// What the writer found for one key after a failed commit: its version and document, none when
// the database holds no such row for this server.
using StoredRow = std::optional<std::pair<int64_t, std::string>>;

// `readBack` means two things: for a look-up that the query succeeded, for a commit that the
// transaction failed and `rows` holds what the database has now.
struct CommitResult {
  uint64_t id = 0;
  bool read = false;  // a look-up's answer, in `found` when read back
  bool stored = false;
  bool readBack = false;
  std::string error;
  std::string refused;                             // the record changed elsewhere, when that was the cause
  std::vector<int64_t> versions;                   // per entry, when stored
  std::vector<std::pair<RowKey, StoredRow>> rows;  // when read back
  std::vector<Found> found;                        // a look-up's rows
};

std::string Number(int64_t n) { return std::to_string(n); }

// A text[] literal of the keys.
std::string TextArray(const std::vector<std::string>& keys) {
  // Each key is quoted, so commas, braces or the word NULL in it stay plain text. The keys `a"b`
  // and `c` give `{"a\"b","c"}`.
  std::string out = "{";
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (i) out += ',';
    out += '"';
    for (char ch : keys[i]) {
      if (ch == '"' || ch == '\\') out += '\\';
      out += ch;
    }
    out += '"';
  }
  return out + "}";
}

}  // namespace

// Shared by both threads. The writer has `write`, `lastWritten` and `lastBeat` to itself once it
// runs; `jobs`, `done`, `working`, `stopping` and `beatFailure` need the mutex.
struct PostgresDataStorage::State {
  Options options;
  std::unique_ptr<Connection> look;  // the main thread's
  // A placeholder until the constructor puts in the one built from the options.
  StoredSecrets secrets{kDefaultSecretIterations};

  // ---- the main thread's
  struct Pending {
    // The row as last given to `Put`. Reads answer from it, and an empty document there means that
    // a removal is on its way.
    Row row;
    int count = 0;  // writes of it not yet ended
  };
  // Holds a row from its `Put` until `Complete` has counted down the last write of it, so both
  // staged and shipped rows are found here.
  std::map<RowKey, Pending> pending;
  // A key missing here is written with expected version 0, so a save of a record that was not read
  // first is refused if the row exists.
  std::map<RowKey, int64_t> known;  // the version last read or written
  struct Batch {
    uint64_t id = 0;
    std::vector<Entry> entries;
    std::vector<IDataStorage::CommitDone> dones;
    std::function<void(bool moved, const std::string& reason)> transferDone;  // a transfer's
  };
  // What `Put` gathers for the next commit. `Ship` swaps it for an empty batch.
  Batch staged;
  // In the order the jobs were queued, so the next commit result belongs to the front.
  std::deque<Batch> inFlight;
  // The look-ups asked of the writer, by the id of their job.
  struct Reading {
    Family family;
    std::function<bool(const Row&)> pick;           // the rows on their way that it finds; null: not
                                                    // a family's rows
    std::function<void(std::vector<Found>*)> done;  // null: it failed
  };
  std::map<uint64_t, Reading> reading;
  // Counts entries, not distinct records, from `Ship` to `Complete`. Rows that are merely staged
  // are not in it.
  std::array<int, kFamilyCount> familiesInFlight{};
  // One counter for batches and look-ups, so an id names a single job in the shared queue.
  uint64_t nextId = 0;
  uint64_t nextTransaction = 0;  // 0: not yet taken from the stored keys
  // The error last logged. The same failure repeated by later batches is not logged again, and a
  // value here makes the next stored batch log the recovery.
  std::string lastFailure;
  std::string lastBeatFailure;

  // ---- the writer's
  std::unique_ptr<Connection> write;
  // The version the writer last gave each key, or kRefused. It resolves kFollow across batches, as
  // the main thread cannot know the result of a write still queued.
  std::map<RowKey, int64_t> lastWritten;
  std::chrono::steady_clock::time_point lastBeat{};
  std::string beatFailure;  // for the main thread to log (under the mutex)

  std::mutex mutex;
  // `wake` tells the writer of new jobs or of the stop; `idle` tells `WaitForWrites` that a round
  // has ended.
  std::condition_variable wake, idle;
  std::deque<CommitJob> jobs;
  std::vector<CommitResult> done;
  // True while the writer runs jobs it has already taken. An empty `jobs` alone does not mean that
  // the work is done.
  bool working = false;
  bool stopping = false;
  std::thread writer;

  // Accounts are kept under one server value shared by all servers, so any of them finds an
  // account wherever it plays. The other families belong to this server. Both strings outlive the
  // returned reference.
  const std::string& ServerOf(Family family) const {
    static const std::string shared;
    return family == kAccounts ? shared : options.server;
  }

  // ---- schema

  void Migrate() {
    // The steps and their version rows form one transaction. PostgreSQL rolls back table changes
    // too, so a failed step leaves the schema at its former version.
    look->Must("BEGIN");
    try {
      // Servers starting together take turns.
      look->Must("SELECT pg_advisory_xact_lock(7245013001)");
      // Comes after the lock, which lasts until the transaction ends: a second server starting at
      // the same time waits, then reads the version the first one committed.
      look->Must("CREATE TABLE IF NOT EXISTS game_schema (version integer NOT NULL)");
      Result current = look->Must("SELECT coalesce(max(version), 0) FROM game_schema");
      const int64_t version = current.Int(0, 0);
      if (version > kSchemaVersion)
        throw std::runtime_error("the database's schema is version " + Number(version) + ", newer than this server's " +
                                 Number(kSchemaVersion));
      // An empty table reads as version 0 and runs the steps from the first. At version 1, `next`
      // is 2, so kMigrations[1] runs and the row 2 is added.
      for (int64_t next = version + 1; next <= kSchemaVersion; ++next) {
        look->Script(kMigrations[next - 1]);
        look->Must("INSERT INTO game_schema (version) VALUES ($1::integer)", {Number(next)});
        LogInfo("The database's schema is now version " + Number(next));
      }
      look->Must("COMMIT");
    } catch (...) {
      // `Run` and not `Must`: a rollback that fails must not throw in place of the error being
      // passed on.
      look->Run("ROLLBACK");
      throw;
    }
  }

  // ---- the writer

  void WriterLoop() {
    std::unique_lock lock(mutex);
    for (;;) {
      // Wakes at least every five seconds even without jobs, so that `Beat` keeps this server's
      // row fresh.
      wake.wait_for(lock, std::chrono::seconds(5), [&] { return stopping || !jobs.empty(); });
      // Takes the whole queue at once and keeps its order, on which the version checks and the
      // matching of results both depend.
      std::deque<CommitJob> taken = std::exchange(jobs, {});
      // Stops only with nothing taken, so the jobs queued before the stop are still run.
      if (taken.empty() && stopping) return;
      working = true;
      // The database work runs without the lock, so the main thread can queue more meanwhile.
      // `working` was set first, so nobody takes the emptied queue for idleness.
      lock.unlock();
      std::vector<CommitResult> results;
      for (CommitJob& job : taken) results.push_back(job.query ? RunQuery(*job.query, job.id) : RunCommit(job));
      Beat(false);
      lock.lock();
      // The results are added in job order and under the same lock that clears `working`, so a
      // waiter that sees the writer idle also sees its results.
      for (CommitResult& r : results) done.push_back(std::move(r));
      working = false;
      idle.notify_all();
    }
  }

  // This server is running: said every few seconds, which CanTransferTo reads.
  void Beat(bool now) {
    // Runs on the writer thread, except for the constructor's call, which comes before that thread
    // exists. `now` skips the five-second spacing.
    const auto at = std::chrono::steady_clock::now();
    if (!now && at - lastBeat < std::chrono::seconds(5)) return;
    // Set before the attempt, so an unreachable database is not tried again after every job.
    lastBeat = at;
    if (!write->Mend()) return;
    // Both this time and the comparison in kServerRunning use the database's clock, so differing
    // clocks on the servers do not matter.
    Result r = write->Run(
        "INSERT INTO game_servers (server, seen) VALUES ($1, now()) ON CONFLICT (server) DO UPDATE SET seen = now()",
        {options.server});
    // The caller must not hold the mutex here, as it cannot be locked twice by one thread. An
    // empty text clears an earlier failure.
    std::lock_guard lock(mutex);
    beatFailure = r.Ok() ? std::string() : r.Error();
  }

  // Writes a batch as one transaction: either each entry is stored or none is. After a failure the
  // touched rows are read again, so that the main thread can fall back to what the database holds.
  CommitResult RunCommit(CommitJob& job) {
    CommitResult result;
    result.id = job.id;
    // The versions this transaction wrote, for the writes that follow them in it.
    std::map<RowKey, int64_t> written;
    // Serves the refusal found before anything is sent for an entry; the writes of the entries
    // before it are undone.
    auto fail = [&](std::string error) {
      result.error = std::move(error);
      write->Run("ROLLBACK");
    };
    if (!write->Mend()) {
      result.error = "the database cannot be reached";
    } else if (Result begin = write->Run("BEGIN"); !begin.Ok()) {
      result.error = begin.Error();
    } else {
      bool ok = true;
      for (Entry& entry : job.entries) {
        const RowKey key{entry.row.family, entry.row.key};
        int64_t expected = entry.expected;
        if (expected == kFollow) {
          // A key at version 7 staged twice: the first entry expects 7 and writes 8, the second
          // carries kFollow, finds 8 here and writes 9.
          if (auto it = written.find(key); it != written.end()) {
            expected = it->second;
          } else {
            // The earlier write was in a previous batch, so its result is in `lastWritten`. With
            // none there, nothing tells which version to build on, and the write is refused.
            auto last = lastWritten.find(key);
            expected = last == lastWritten.end() ? kRefused : last->second;
          }
        }
        const std::string what = std::string(kFamilyNames[entry.row.family]) + " '" + entry.row.key + "'";
        // A save made on top of a refused one was computed from the same outdated state. Letting
        // it through would overwrite the other server's change.
        if (expected == kRefused) {
          fail("it follows a save of " + what + " that was refused");
          ok = false;
          break;
        }
        std::optional<int64_t> version = WriteRow(entry, expected, result.error);
        if (!version) {
          // `WriteRow` returns no version in two cases: an empty error means that the row was
          // changed elsewhere, a filled one that the statement itself failed.
          if (result.error.empty()) {
            result.refused = what;
            result.error = what + " was changed elsewhere since this server read it";
          }
          write->Run("ROLLBACK");
          ok = false;
          break;
        }
        // 0 after a removal, so a save of the same key later in the batch expects no row and
        // inserts it anew.
        written[key] = *version;
        result.versions.push_back(*version);
      }
      if (ok) {
        Result commit = write->Run("COMMIT");
        result.stored = commit.Ok();
        if (!result.stored) result.error = commit.Error();
      }
    }
    if (result.stored) {
      // For a key with several entries the last one wins, which is the version the row now has.
      for (std::size_t i = 0; i < job.entries.size(); ++i)
        lastWritten[{job.entries[i].row.family, job.entries[i].row.key}] = result.versions[i];
      return result;
    }
    result.versions.clear();
    // A set, so that a key written twice in the batch is read back once.
    std::set<RowKey> keys;
    for (const Entry& entry : job.entries) {
      keys.insert({entry.row.family, entry.row.key});
      // Marks each key of the batch, not just the one that caused the failure, since none was
      // stored. The mark catches writes already queued with kFollow. A later save with a definite
      // version does not consult it, and replaces it once stored.
      lastWritten[{entry.row.family, entry.row.key}] = kRefused;
    }
    // Runs after the rollback, so it reads committed rows and none of this batch's writes.
    result.readBack = ReadBack(keys, result.rows, result.error);
    return result;
  }

  // Runs on its own, outside a transaction, and sees the commits of the jobs before it. On failure
  // `readBack` stays false and `Answer` passes the failure on.
  CommitResult RunQuery(const Query& query, uint64_t id) {
    CommitResult result;
    result.id = id;
    result.read = true;
    if (!write->Mend()) {
      result.error = "the database cannot be reached";
      return result;
    }
    Result r = write->Run(query.sql.c_str(), query.params);
    if (!r.Ok()) {
      result.error = r.Error();
      return result;
    }
    // Columns are read by position: key, version, doc, name, c. Each query given to `AskLater` has
    // to select them in that order.
    for (int i = 0; i < r.Rows(); ++i)
      result.found.push_back(
          {r.Text(i, 0), r.Int(i, 1), r.Text(i, 2), r.Text(i, 3), static_cast<int32_t>(r.Int(i, 4))});
    result.readBack = true;
    return result;
  }

  // The row written from `expected`: its new version (0 once removed); none when it was changed
  // elsewhere (`error` stays empty) or the write failed (`error` says why).
  std::optional<int64_t> WriteRow(const Entry& entry, int64_t expected, std::string& error) {
    // Three ways to write: moving a stored row to another server, removing it, or inserting or
    // updating it. The caller holds the open transaction and rolls it back when no version is
    // returned.
    const Row& row = entry.row;
    const std::string& server = ServerOf(row.family);
    // A stored row is moved by changing its server column. A transferred record that this server
    // has not stored yet, expected at 0, falls through to the insert below, which files it under
    // the destination.
    if (!entry.moveTo.empty() && expected > 0) {
      // A score the destination still holds under the key, from an earlier stay of the player,
      // gives way to the one that arrives.
      if (row.family == kLeaderboards)
        if (Result gone = write->Run("DELETE FROM game_records WHERE family = $1 AND server = $2 AND key = $3",
                                     {kFamilyNames[row.family], entry.moveTo, row.key});
            !gone.Ok()) {
          error = gone.Error();
          return std::nullopt;
        }
      // The version is checked and raised in the same statement, so no other write can slip in
      // between.
      Result r = write->Run(
          "UPDATE game_records SET server = $4, version = version + 1, doc = $5::json, name = $6, name2 = $7, "
          "a = $8::integer, b = $9::integer, c = $10::integer "
          "WHERE family = $1 AND server = $2 AND key = $3 AND version = $11::bigint RETURNING version",
          {kFamilyNames[row.family], server, row.key, entry.moveTo, row.doc, row.name, row.name2, Number(row.a),
           Number(row.b), Number(row.c), Number(expected)});
      if (!r.Ok()) {
        error = r.Error();
        return std::nullopt;
      }
      if (r.Rows() == 1) return r.Int(0, 0);
      // No row matched: it was changed, moved or removed since it was read.
      return std::nullopt;
    }
    // A removal does not compare versions, and a row that is already gone counts as removed.
    if (row.doc.empty()) {
      Result r = write->Run("DELETE FROM game_records WHERE family = $1 AND server = $2 AND key = $3",
                            {kFamilyNames[row.family], server, row.key});
      if (!r.Ok()) {
        error = r.Error();
        return std::nullopt;
      }
      return 0;
    }
    // A row that is not there starts at version 1. One that is there must be at `expected`: with 3
    // stored and 3 expected it becomes 4, while with 4 stored the WHERE fails and nothing is
    // written.
    Result r = write->Run(
        "INSERT INTO game_records AS r (family, server, key, version, doc, name, name2, a, b, c) "
        "VALUES ($1, $2, $3, 1, $4::json, $5, $6, $7::integer, $8::integer, $9::integer) "
        "ON CONFLICT (family, server, key) DO UPDATE SET version = r.version + 1, doc = EXCLUDED.doc, "
        "name = EXCLUDED.name, name2 = EXCLUDED.name2, a = EXCLUDED.a, b = EXCLUDED.b, c = EXCLUDED.c "
        "WHERE r.version = $10::bigint RETURNING version",
        {kFamilyNames[row.family], entry.moveTo.empty() ? server : entry.moveTo, row.key, row.doc, row.name, row.name2,
         Number(row.a), Number(row.b), Number(row.c), Number(expected)});
    // RETURNING yields a row for an insert and for an update, and none when the WHERE turned the
    // update down. ON CONFLICT covers just the primary key, so the one-per-account index raises
    // 23505, unique_violation, instead.
    if (r.Ok()) {
      if (r.Rows() == 1) return r.Int(0, 0);
      return std::nullopt;  // the row is there at another version
    }
    // The same account's record under another server: it lives there.
    if (r.SqlState() == "23505") return std::nullopt;
    error = r.Error();
    return std::nullopt;
  }

  // Reads the rows as this server sees them; a key now held by another server comes back as none.
  // It is all or nothing: if one read fails, the list is emptied and the main thread keeps its own
  // versions.
  bool ReadBack(const std::set<RowKey>& keys, std::vector<std::pair<RowKey, StoredRow>>& out, std::string& error) {
    if (!write->Mend()) return false;
    for (const RowKey& key : keys) {
      Result r = write->Run("SELECT version, doc FROM game_records WHERE family = $1 AND server = $2 AND key = $3",
                            {kFamilyNames[key.first], ServerOf(static_cast<Family>(key.first)), key.second});
      if (!r.Ok()) {
        error += "; its records cannot be read back and stay as they were: " + r.Error();
        out.clear();
        return false;
      }
      // Stays empty when there is no such row, which `PutBack` turns into the expected version 0
      // and a missing record.
      StoredRow stored;
      if (r.Rows() == 1) stored = std::make_pair(r.Int(0, 0), r.Text(0, 1));
      out.emplace_back(key, std::move(stored));
    }
    return true;
  }

  // ---- saving (main thread)

  void Report(int family, int32_t count, bool success) {
    if (options.onSaveComplete) options.onSaveComplete(kFamilyNames[family], count, success);
  }

  // Stages a write without touching the database. From here on reads answer with this row. An
  // empty document stages a removal.
  void Put(Row row) {
    if (row.key.empty()) return;
    if (row.key.find('\0') != std::string::npos) {
      LogError(std::string("A record of ") + kFamilyNames[row.family] +
               " whose key holds a null character is not saved");
      return;
    }
    const RowKey key{row.family, row.key};
    Entry entry;
    Pending& pendingRow = pending[key];
    // With an earlier write still on its way, the version it will produce is not known here, so
    // the entry just says that it follows.
    if (pendingRow.count > 0) {
      entry.expected = kFollow;
    } else {
      auto it = known.find(key);
      entry.expected = it == known.end() ? 0 : it->second;
    }
    ++pendingRow.count;
    // Copied for the reads before the row is moved into the entry; the two lines cannot change
    // places.
    pendingRow.row = row;
    entry.row = std::move(row);
    staged.entries.push_back(std::move(entry));
  }

  // Without entries it does nothing, so callers need not check. The batch stays here for
  // `Complete`, while the writer gets a copy of its entries to work on.
  void Ship() {
    if (staged.entries.empty()) return;
    staged.id = ++nextId;
    for (const Entry& entry : staged.entries) ++familiesInFlight[entry.row.family];
    CommitJob job{staged.id, staged.entries, std::nullopt};
    // Also empties the list of callbacks, so those added later belong to the next batch.
    inFlight.push_back(std::exchange(staged, {}));
    {
      std::lock_guard lock(mutex);
      jobs.push_back(std::move(job));
    }
    wake.notify_one();
  }

  // The transfer's records as one commit of their own, after what was gathered before.
  void Transfer(CharacterTransfer transfer, std::function<void(bool, const std::string&)> done) {
    // Sends earlier saves as a batch of their own, so that a refused transfer does not undo them.
    // It also leaves `staged` empty for what follows.
    Ship();
    const std::string& target = transfer.targetServer;
    // Chooses the version as `Put` does, but does not enter the row in `pending`: the moved
    // records are about to leave this server. `Complete` accordingly skips them when counting
    // down.
    auto expectedOf = [&](Family family, const std::string& key) {
      const RowKey k{family, key};
      if (auto it = pending.find(k); it != pending.end() && it->second.count > 0) return kFollow;
      auto it = known.find(k);
      return it == known.end() ? int64_t{0} : it->second;
    };
    Batch batch;
    Entry character{CharacterRow(transfer.character), 0, target};
    character.expected = expectedOf(kCharacters, character.row.key);
    batch.entries.push_back(std::move(character));
    // A player may come without a wallet, and then none is moved.
    if (transfer.wallet) {
      Entry wallet{
          {kWallets, transfer.wallet->userName.str(), TextOf(*secrets.Protected(*transfer.wallet))}, 0, target};
      wallet.expected = expectedOf(kWallets, wallet.row.key);
      batch.entries.push_back(std::move(wallet));
    }
    for (const auto& mail : transfer.mails) {
      auto keyed = mail ? KeyMail(*mail) : std::nullopt;
      // A mail that yields no key cannot be addressed as a row and is left out of the move.
      if (!keyed) continue;
      Entry moved{{kMails, std::move(keyed->key), std::move(keyed->text), std::move(keyed->receiver)}, 0, target};
      moved.expected = expectedOf(kMails, moved.row.key);
      batch.entries.push_back(std::move(moved));
    }
    for (const auto& score : transfer.scores) {
      if (!score) continue;
      Entry moved{LeaderboardRow(*score), 0, target};
      moved.expected = expectedOf(kLeaderboards, moved.row.key);
      batch.entries.push_back(std::move(moved));
    }
    // The account is shared by the servers, so it has no destination and is saved in the ordinary
    // way, as are the payments, which stay in this server's list.
    Put(AccountRow(*transfer.account));
    for (const auto& paid : transfer.transactions)
      if (paid)
        Put({kWalletTransactions, NextTransactionKey(), TextOf(*paid), paid->sender.str(), paid->receiver.str()});
    // The account and payment rows that `Put` just staged join the moved ones, so the transfer is
    // stored as a whole or not at all.
    for (Entry& entry : staged.entries) batch.entries.push_back(std::move(entry));
    staged.entries.clear();
    batch.transferDone = std::move(done);
    // The assembled batch takes the place of the staged one, so that `Ship` queues it like any
    // other.
    staged = std::move(batch);
    Ship();
  }

  // `done` is told when everything saved so far has been decided. With new rows it goes with their
  // batch.
  void Commit(IDataStorage::CommitDone done) {
    if (!staged.entries.empty()) {
      if (done) staged.dones.push_back(std::move(done));
      Ship();
    } else if (!inFlight.empty()) {
      // Nothing new, but earlier writes are on their way: it waits for the last of them.
      if (done) inFlight.back().dones.push_back(std::move(done));
    } else if (done) {
      // Nothing to wait for, so it is called at once, before this method returns, with an outcome
      // that names no records.
      done(CommitOutcome{});
    }
  }

  void RunCompletions() {
    std::vector<CommitResult> results;
    std::string beat;
    {
      std::lock_guard lock(mutex);
      // The results are taken out and the lock let go before any callback runs. A callback may
      // save, commit or look something up, and queueing a job takes the mutex.
      results = std::exchange(done, {});
      beat = beatFailure;
    }
    // Logged when the text changes and not at each call, as the writer keeps reporting the same
    // failure.
    if (beat != lastBeatFailure) {
      lastBeatFailure = beat;
      if (!beat.empty()) LogError("Cannot say this server is running: " + beat);
    }
    // In the order the writer finished them, so a look-up's answer comes after the commits that
    // ran before it.
    for (CommitResult& result : results) {
      if (result.read)
        Answer(result);
      else
        Complete(result);
    }
  }

  // Asks the writer for the family's rows of this server that `where` picks (its parameters from
  // $3 on), after the commits handed over before. The answer, from a later RunCompletions, takes a
  // record saved since from what is on its way (`pick` chooses among those), ordered by key.
  void SelectLater(Family family, const std::string& where, std::vector<std::string> params,
                   std::function<bool(const Row&)> pick, std::function<void(std::vector<Found>*)> done) {
    std::string sql = "SELECT key, version, doc, name, c FROM game_records WHERE family = $1 AND server = $2";
    // The parentheses keep an OR inside `where` from escaping the family and server conditions.
    if (!where.empty()) sql += " AND (" + where + ")";
    sql += " ORDER BY key";
    // Inserted at the front as $1 and $2, which is why the caller's parameters start at $3.
    params.insert(params.begin(), {kFamilyNames[family], ServerOf(family)});
    AskLater(Reading{family, std::move(pick), std::move(done)}, Query{std::move(sql), std::move(params)});
  }

  // Hands the query to the writer, after the commits handed over before; its rows (key, version,
  // doc, name, c) reach `asked.done` from a later RunCompletions.
  void AskLater(Reading asked, Query query) {
    // The callback stays here under the id while only the query goes to the writer, so it is used
    // on the main thread alone.
    const uint64_t id = ++nextId;
    reading.emplace(id, std::move(asked));
    {
      std::lock_guard lock(mutex);
      jobs.push_back(CommitJob{id, {}, std::move(query)});
    }
    wake.notify_one();
  }

  // One record by its key: at once when a save of it is on its way, else from the writer.
  template <class T>
  void ByKeyLater(Family family, std::string_view key, LookUpDone<T> done) {
    // In `done` the flag tells a failure from a missing record: null with false means that there
    // is none, null with true that the look-up failed.
    if (!done) return;
    // No row bears such a key (a save refuses one that holds a null character).
    if (key.empty() || key.find('\0') != std::string_view::npos) return done(nullptr, false);
    // An owned copy, since the caller's view may be gone by the time the answer arrives.
    std::string name(key);
    // Called before this method returns. A pending removal answers that there is no such record.
    if (auto it = pending.find({family, name}); it != pending.end())
      return done(it->second.row.doc.empty() ? nullptr : Parse<T>(it->second.row.doc, family, name), false);
    SelectLater(
        family, "key = $3", {name}, [name](const Row& row) { return row.key == name; },
        [family, name, done = std::move(done)](std::vector<Found>* rows) {
          if (!rows) return done(nullptr, true);
          done(rows->empty() ? nullptr : Parse<T>(rows->front().doc, family, name), false);
        });
  }

  void Answer(CommitResult& result) {
    auto it = reading.find(result.id);
    if (it == reading.end()) return;
    // Taken out of the map before the callback runs, because that callback may ask for another
    // look-up and change the map.
    Reading asked = std::move(it->second);
    reading.erase(it);
    if (!result.readBack) {
      LogError("A look-up failed: " + result.error);
      return asked.done(nullptr);
    }
    // The rows are not records, as with the question whether a server runs, so neither `known` nor
    // `pending` applies to them.
    if (!asked.pick) return asked.done(&result.found);
    std::vector<Found> out;
    for (Found& found : result.found) {
      const RowKey key{asked.family, found.key};
      // A commit handed over after the look-up is still on its way here: its record is the answer.
      if (pending.count(key)) continue;
      // The version just read is the one the next save of this record has to match.
      known[key] = found.version;
      out.push_back(std::move(found));
    }
    // RowKeys sort by family and then by key, so this starts at the family's first pending row and
    // the loop ends with the next family.
    for (auto p = pending.lower_bound({asked.family, std::string()});
         p != pending.end() && p->first.first == asked.family; ++p) {
      const Row& row = p->second.row;
      if (!row.doc.empty() && asked.pick(row)) out.push_back({row.key, kFollow, row.doc, row.name, row.c});
    }
    // Merges the two sources. Bytewise order here agrees with the table's "C" collation.
    std::sort(out.begin(), out.end(), [](const Found& x, const Found& y) { return x.key < y.key; });
    asked.done(&out);
  }

  // Applies the outcome of one batch: counts down the pending rows, takes over the versions, puts
  // back refused records, and then reports. The callbacks come last, so they find the state
  // already settled.
  void Complete(CommitResult& result) {
    // The writer answers in queue order, so a result that does not match the front belongs to no
    // batch waiting here.
    if (inFlight.empty() || inFlight.front().id != result.id) return;
    // Moved out first, as the callbacks below may ship new batches into the same queue.
    Batch batch = std::move(inFlight.front());
    inFlight.pop_front();
    std::array<int32_t, kFamilyCount> counts{};
    for (std::size_t i = 0; i < batch.entries.size(); ++i) {
      const Row& row = batch.entries[i].row;
      const RowKey key{row.family, row.key};
      ++counts[row.family];
      --familiesInFlight[row.family];
      if (!batch.entries[i].moveTo.empty()) {
        // No more this server's: a write of it from here is refused as one made elsewhere.
        if (result.stored) known.erase(key);
        continue;
      }
      // Until the last write has ended the row stays in `pending`, so a read does not fall back to
      // a version between two saves.
      if (auto it = pending.find(key); it != pending.end() && --it->second.count <= 0) pending.erase(it);
      // A key with several entries ends with the version of its last one.
      if (result.stored) known[key] = result.versions[i];
    }
    CommitOutcome outcome;
    outcome.stored = result.stored;
    if (result.stored) {
      if (!lastFailure.empty()) {
        lastFailure.clear();
        LogInfo("Saves are stored again");
      }
    } else {
      if (!result.refused.empty())
        LogError("Not saving " + result.refused + ": it was changed elsewhere since this server read it");
      if (result.error != lastFailure) {
        lastFailure = result.error;
        LogError("Saving failed; nothing of it is stored, and the records it touched are read back as stored: " +
                 result.error);
      }
      // Must follow the countdown above: `PutBack` looks at `pending` to see whether more writes
      // of the key are queued. If the read-back failed, the list is empty and `known` stays as it
      // was.
      for (auto& [key, stored] : result.rows) PutBack(key, stored, outcome);
    }
    for (int f = 0; f < kFamilyCount; ++f)
      if (counts[f] > 0) Report(f, counts[f], result.stored);
    // Each caller that waited on this batch learns the same outcome, including the records to take
    // back.
    for (auto& done : batch.dones)
      if (done) done(outcome);
    if (batch.transferDone) batch.transferDone(result.stored, result.error);
  }

  template <class T>
  static std::shared_ptr<T> Parse(const std::string& doc, Family family, const std::string& key) {
    // Null when the text does not parse; it is logged, and lists leave the record out instead of
    // failing as a whole.
    auto record = platform::FromJsonText<T>(doc);
    if (!record) LogError("Skipping the record '" + key + "' of " + kFamilyNames[family] + ": it does not read");
    return record;
  }

  void PutBack(const RowKey& key, const StoredRow& stored, CommitOutcome& outcome) {
    // With more writes queued, the version is left alone: they carry kFollow, the writer refuses
    // them too, and the last of them brings the version to take over.
    if (pending.find(key) == pending.end()) known[key] = stored ? stored->first : 0;
    const Family family = static_cast<Family>(key.first);
    const std::string doc = stored ? stored->second : std::string();
    // The record type is taken from the list itself, which holds pairs of key and shared pointer.
    // Null stands for a record that the database does not have or that does not parse.
    auto add = [&](auto& list) {
      using T = typename std::decay_t<decltype(list)>::value_type::second_type::element_type;
      list.emplace_back(key.second, doc.empty() ? nullptr : Parse<T>(doc, family, key.second));
    };
    switch (family) {
      case kAccounts: add(outcome.accounts); break;
      case kCharacters: add(outcome.characters); break;
      case kClans: add(outcome.clans); break;
      case kWallets: add(outcome.wallets); break;
      case kOrders: add(outcome.orders); break;
      case kAuctions: add(outcome.auctions); break;
      case kLeaderboards: add(outcome.leaderboards); break;
      // Mails travel as their JSON text and are not parsed here.
      case kMails:
        outcome.mails.emplace_back(key.second, doc.empty() ? std::nullopt : std::optional<std::string>(doc));
        break;
      default: break;  // their holders keep their own state and save it again
    }
  }

  // Returns once nothing is queued, running or unanswered. It runs callbacks on the calling
  // thread, so it is no place to call from the writer.
  void WaitForWrites() {
    for (;;) {
      {
        std::unique_lock lock(mutex);
        idle.wait(lock, [&] { return jobs.empty() && !working; });
      }
      // The callbacks may ship further batches, hence the loop and the second check of the queue,
      // the writer and the results.
      RunCompletions();
      std::lock_guard lock(mutex);
      if (jobs.empty() && !working && done.empty()) return;
    }
  }

  // ---- reading (main thread)

  // The family's rows of this server that `where` picks (its parameters from $3 on), except those
  // still on their way, which `pick` chooses among instead. Ordered by key.
  std::vector<Found> Select(Family family, const std::string& where, std::vector<std::string> params,
                            const std::function<bool(const Row&)>& pick, const std::string& order = "key",
                            int32_t limit = 0) {
    // The rows on their way come first and are not merged into `order`; callers that need an order
    // sort the result again.
    std::vector<std::string> skip;
    std::vector<Found> out;
    for (auto it = pending.lower_bound({family, std::string()}); it != pending.end() && it->first.first == family;
         ++it) {
      // Skipped even if `pick` turns the row down: what the database holds under this key is out
      // of date and must not be returned.
      skip.push_back(it->first.second);
      const Row& row = it->second.row;
      if (!row.doc.empty() && pick(row)) out.push_back({row.key, kFollow, row.doc, row.name, row.c});
    }
    std::string sql = "SELECT key, version, doc, name, c FROM game_records WHERE family = $1 AND server = $2";
    if (!where.empty()) sql += " AND (" + where + ")";
    if (!skip.empty()) {
      // Passed as a single array parameter. Its number allows for the two inserted below: with two
      // parameters in `where` it is the third here, 3 + 2 = $5.
      params.push_back(TextArray(skip));
      sql += " AND NOT (key = ANY($" + Number(static_cast<int64_t>(params.size()) + 2) + "::text[]))";
    }
    sql += " ORDER BY " + order;
    // Limits the database's rows alone. The pending ones come on top, so a caller with a limit has
    // to cut the merged list.
    if (limit > 0) sql += " LIMIT " + Number(limit);
    params.insert(params.begin(), {kFamilyNames[family], ServerOf(family)});
    if (!look->Mend()) {
      LogError("The database cannot be reached: the look-up answers what is on its way only");
      return out;
    }
    Result r = look->Run(sql.c_str(), params);
    if (!r.Ok()) {
      LogError("A look-up failed: " + r.Error());
      return out;
    }
    for (int i = 0; i < r.Rows(); ++i) {
      Found found{r.Text(i, 0), r.Int(i, 1), r.Text(i, 2), r.Text(i, 3), static_cast<int32_t>(r.Int(i, 4))};
      // Remembered even if the document later fails to parse, as the version belongs to the row
      // and not to its content.
      known[{family, found.key}] = found.version;
      out.push_back(std::move(found));
    }
    return out;
  }

  template <class T>
  RecordList<T> Records(Family family, std::vector<Found> rows) {
    // Sorting by key hides which rows were pending and which were stored.
    std::sort(rows.begin(), rows.end(), [](const Found& x, const Found& y) { return x.key < y.key; });
    RecordList<T> out;
    out.reserve(rows.size());
    for (const Found& row : rows)
      if (auto record = Parse<T>(row.doc, family, row.key)) out.push_back(std::move(record));
    return out;
  }

  template <class T>
  RecordList<T> All(Family family) {
    return Records<T>(family, Select(family, "", {}, [](const Row&) { return true; }));
  }

  template <class T>
  std::shared_ptr<T> ByKey(Family family, std::string_view key) {
    if (key.empty()) return nullptr;
    // A pending row is answered without asking the database, whose copy may be older.
    if (auto it = pending.find({family, std::string(key)}); it != pending.end())
      return it->second.row.doc.empty() ? nullptr : Parse<T>(it->second.row.doc, family, it->second.row.key);
    // `pick` can refuse everything, since a pending row with this key was handled above.
    auto rows = Select(family, "key = $3", {std::string(key)}, [](const Row&) { return false; });
    return rows.empty() ? nullptr : Parse<T>(rows.front().doc, family, rows.front().key);
  }

  // ---- rows of the records

  Row AccountRow(const BM::AccountInfo& account) {
    // The current server goes into `name`, which is how `LoadAllActiveAccounts` finds its accounts
    // among the shared ones.
    return {kAccounts, account.username.str(), TextOf(*secrets.Protected(account)), account.currentServer.str()};
  }
  Row CharacterRow(const std::shared_ptr<BM::CharacterData>& character) {
    Row row{kCharacters, character->id.str(), TextOf(*secrets.Protected(character)), character->id.str(),
            character->characterName.str()};
    // Lets the top list choose players and sort by trophies in the database, without opening the
    // documents.
    row.a = character->characterType == BM::CharacterType::Player ? 1 : 0;
    row.c = character->trophy;
    return row;
  }
  Row LeaderboardRow(const BM::LeaderboardEntry& entry) {
    Row row{kLeaderboards, LeaderboardKey(entry), TextOf(entry), entry.username.str()};
    // The columns by which a board is chosen and sorted; they match the rank index.
    row.a = entry.gameEvent, row.b = entry.seasonId, row.c = entry.score;
    return row;
  }

  // The key of the next wallet transaction: this server's running number, zero-padded so that the
  // keys' order is the order saved.
  std::string NextTransactionKey() {
    // The last number is looked up once, on first use, and counted on in memory afterwards.
    if (nextTransaction == 0) {
      nextTransaction = 1;
      auto rows = Select(
          kWalletTransactions, "", {}, [](const Row&) { return true; }, "key DESC", 1);
      // May hold both a stored and a pending row, so the largest wins. After the key
      // 00000000000000000041 the next number is 42.
      for (const Found& row : rows) {
        uint64_t last = 0;
        if (std::sscanf(row.key.c_str(), "%" SCNu64, &last) == 1) nextTransaction = std::max(nextTransaction, last + 1);
      }
    }
    // The largest 64-bit number has 20 digits; with the terminator it needs 21 characters.
    char text[24];
    std::snprintf(text, sizeof text, "%020" PRIu64, nextTransaction++);
    return text;
  }
};

// Checks the scheme alone. libpq's other form, such as `host=... dbname=...`, is turned down.
bool PostgresDataStorage::IsDatabaseUrl(std::string_view url) {
  return url.rfind("postgresql://", 0) == 0 || url.rfind("postgres://", 0) == 0;
}

// Throws when the address, the server name, the connection or the schema is not usable, so an
// object that exists has a migrated database behind it.
PostgresDataStorage::PostgresDataStorage(Options options) : state_(std::make_unique<State>()) {
  State& s = *state_;
  if (!IsDatabaseUrl(options.url)) throw std::runtime_error("the database's address is not a postgresql:// URI");
  if (options.server.empty()) throw std::runtime_error("no server index to keep this server's records under");
  // Read before the options are moved on the next line.
  s.secrets = StoredSecrets(options.secretIterations);
  s.options = std::move(options);
  s.look = std::make_unique<Connection>(s.options.url);
  s.Migrate();
  // Opened after the migration, so the writer meets the finished schema from its first statement.
  s.write = std::make_unique<Connection>(s.options.url);
  // Announces this server before the thread starts, while this thread can still use the writer's
  // connection and fields.
  s.Beat(true);
  s.writer = std::thread([&s] { s.WriterLoop(); });
}

// Ships what is staged and waits until the writer has run the queue. Results are no longer
// applied, so the callbacks of these last batches do not run; `WaitForWrites` beforehand does
// both.
PostgresDataStorage::~PostgresDataStorage() {
  State& s = *state_;
  s.Ship();
  {
    std::lock_guard lock(s.mutex);
    // Set under the mutex, so the writer cannot miss it between checking its condition and going
    // to sleep.
    s.stopping = true;
  }
  s.wake.notify_all();
  if (s.writer.joinable()) s.writer.join();
}

// Asks the database itself and gives 0 when that fails.
int32_t PostgresDataStorage::SchemaVersion() {
  Result r = state_->look->Run("SELECT coalesce(max(version), 0) FROM game_schema");
  return r.Ok() ? static_cast<int32_t>(r.Int(0, 0)) : 0;
}

// The constructor has already connected, so the callback is called at once.
void PostgresDataStorage::ConnectDatabase(const std::function<void()>& onConnected) {
  if (onConnected) onConnected();
}

// Also tries to reopen a connection known to be broken, and blocks while it does.
bool PostgresDataStorage::IsDatabaseConnected() { return state_->look->Mend(); }

void PostgresDataStorage::Commit(CommitDone done) { state_->Commit(std::move(done)); }
void PostgresDataStorage::RunCompletions() { state_->RunCompletions(); }
// Ships first; otherwise the staged rows would neither be written nor waited for.
void PostgresDataStorage::WaitForWrites() {
  state_->Ship();
  state_->WaitForWrites();
}

// ---- saves

void PostgresDataStorage::SaveCharacters(const RecordList<BM::CharacterData>& characterDatas) {
  for (const auto& character : characterDatas)
    if (character && !character->id.empty()) state_->Put(state_->CharacterRow(character));
}
// The flag has no effect: a write joins the staged batch either way.
void PostgresDataStorage::SaveCharacter(const std::shared_ptr<BM::CharacterData>& characterData, bool) {
  if (characterData) SaveCharacters({characterData});
}
void PostgresDataStorage::SaveAccounts(const RecordList<BM::AccountInfo>& accountInfos) {
  for (const auto& account : accountInfos)
    if (account) state_->Put(state_->AccountRow(*account));
}
void PostgresDataStorage::SaveClans(const RecordList<BM::ClanData>& clanDatas) {
  for (const auto& clan : clanDatas)
    if (clan) state_->Put({kClans, clan->clanName.str(), TextOf(*clan)});
}
void PostgresDataStorage::SaveWallets(const RecordList<BM::WalletData>& wallets) {
  for (const auto& wallet : wallets)
    if (wallet && !wallet->userName.empty())
      state_->Put({kWallets, wallet->userName.str(), TextOf(*state_->secrets.Protected(*wallet))});
}
void PostgresDataStorage::SaveOrders(const RecordList<BM::OrderData>& orders) {
  for (const auto& order : orders)
    if (order && !order->id.empty()) state_->Put({kOrders, order->id.str(), TextOf(*order)});
}
void PostgresDataStorage::SaveAuctions(const RecordList<BM::AuctionData>& auctions) {
  for (const auto& auction : auctions)
    if (auction) state_->Put({kAuctions, auction->id.str(), TextOf(*auction)});
}
// Each call takes a new number, so saving the same transaction twice makes two rows, where the
// other families would update one.
void PostgresDataStorage::SaveWalletTransactions(const RecordList<BM::WalletTransactionData>& walletTransactions) {
  for (const auto& transaction : walletTransactions)
    if (transaction)
      state_->Put({kWalletTransactions, state_->NextTransactionKey(), TextOf(*transaction), transaction->sender.str(),
                   transaction->receiver.str()});
}
void PostgresDataStorage::SaveEventTransactions(const RecordList<::GameEventData>& eventTransactions) {
  for (const auto& gameEvent : eventTransactions)
    if (gameEvent) state_->Put({kGameEvents, gameEvent->id.str(), TextOf(*gameEvent)});
}
void PostgresDataStorage::SaveArenaTransactions(const RecordList<BM::ArenaData>& arenaTransactions) {
  for (const auto& arena : arenaTransactions)
    if (arena) state_->Put({kArenas, arena->id.str(), TextOf(*arena)});
}
void PostgresDataStorage::SaveLeaderboardEntry(const std::shared_ptr<BM::LeaderboardEntry>& entry,
                                               bool useTransaction) {
  if (entry) SaveLeaderboardEntries({entry}, useTransaction);
}
void PostgresDataStorage::SaveLeaderboardEntries(const RecordList<BM::LeaderboardEntry>& entries, bool) {
  for (const auto& entry : entries)
    if (entry) state_->Put(state_->LeaderboardRow(*entry));
}
void PostgresDataStorage::SaveMails(const std::vector<std::shared_ptr<const BM::BaseModel>>& mails) {
  for (const auto& mail : mails) {
    if (!mail) continue;
    if (auto keyed = KeyMail(*mail))
      state_->Put({kMails, std::move(keyed->key), std::move(keyed->text), std::move(keyed->receiver)});
    else
      LogError("A mail without an id is not saved");
  }
}

// Stages a removal for each entry found, pending ones included. The board is empty for reads from
// then on, but in the database only after the commit.
void PostgresDataStorage::ClearLeaderboard(int32_t gameEventConfigId, int32_t seasonId) {
  State& s = *state_;
  auto rows =
      s.Select(kLeaderboards, "a = $3::integer AND b = $4::integer", {Number(gameEventConfigId), Number(seasonId)},
               [&](const Row& row) { return row.a == gameEventConfigId && row.b == seasonId; });
  for (const auto& row : rows) s.Put({kLeaderboards, row.key, std::string()});
}

// This and the methods after it turn true at `Ship` and false again in `RunCompletions`, not at
// the moment the writer finishes.
bool PostgresDataStorage::IsSavingCharacters() { return state_->familiesInFlight[kCharacters] > 0; }
bool PostgresDataStorage::IsSavingAccounts() { return state_->familiesInFlight[kAccounts] > 0; }
bool PostgresDataStorage::IsSavingClans() { return state_->familiesInFlight[kClans] > 0; }
bool PostgresDataStorage::IsSavingWallets() { return state_->familiesInFlight[kWallets] > 0; }
bool PostgresDataStorage::IsSavingOrders() { return state_->familiesInFlight[kOrders] > 0; }
bool PostgresDataStorage::IsSavingAuctions() { return state_->familiesInFlight[kAuctions] > 0; }
bool PostgresDataStorage::IsSavingWalletTransactions() { return state_->familiesInFlight[kWalletTransactions] > 0; }
bool PostgresDataStorage::IsSavingEventTransactions() { return state_->familiesInFlight[kGameEvents] > 0; }
bool PostgresDataStorage::IsSavingArenaTransactions() { return state_->familiesInFlight[kArenas] > 0; }
bool PostgresDataStorage::IsSavingMails() { return state_->familiesInFlight[kMails] > 0; }

// ---- loads

void PostgresDataStorage::LoadAllActiveAccounts(const LoadCallback<BM::AccountInfo>& onLoadComplete) {
  State& s = *state_;
  const std::string& server = s.options.server;
  // Accounts are not divided by server in the table, so those playing here are picked by their
  // current server.
  auto rows = s.Select(kAccounts, "name = $3", {server}, [&](const Row& row) { return row.name == server; });
  if (onLoadComplete) onLoadComplete(s.Records<BM::AccountInfo>(kAccounts, std::move(rows)));
}
// The loads read on the calling thread and call back before they return.
void PostgresDataStorage::LoadAllActiveCharacters(const LoadCallback<BM::CharacterData>& onLoadComplete) {
  if (onLoadComplete) onLoadComplete(state_->All<BM::CharacterData>(kCharacters));
}
void PostgresDataStorage::LoadAllActiveClansWithMembers(int32_t, const LoadCallback<BM::ClanData>& onLoadComplete) {
  if (onLoadComplete) onLoadComplete(state_->All<BM::ClanData>(kClans));
}
void PostgresDataStorage::LoadAllActiveWallets(const LoadCallback<BM::WalletData>& onLoadComplete) {
  if (onLoadComplete) onLoadComplete(state_->All<BM::WalletData>(kWallets));
}
void PostgresDataStorage::LoadAllActiveOrders(const LoadCallback<BM::OrderData>& onLoadComplete) {
  if (onLoadComplete) onLoadComplete(state_->All<BM::OrderData>(kOrders));
}
void PostgresDataStorage::LoadAllActiveAuctions(const LoadCallback<BM::AuctionData>& onLoadComplete) {
  if (onLoadComplete) onLoadComplete(state_->All<BM::AuctionData>(kAuctions));
}
void PostgresDataStorage::LoadTopCharacters(const LoadCallback<BM::CharacterData>& onLoadComplete) {
  if (onLoadComplete) onLoadComplete(GetTopCharactersByTrophy());
}
void PostgresDataStorage::LoadAllLeaderboardEntries(int32_t seasonId,
                                                    const LoadCallback<BM::LeaderboardEntry>& onLoadComplete) {
  State& s = *state_;
  auto rows =
      s.Select(kLeaderboards, "b = $3::integer", {Number(seasonId)}, [&](const Row& row) { return row.b == seasonId; });
  if (onLoadComplete) onLoadComplete(s.Records<BM::LeaderboardEntry>(kLeaderboards, std::move(rows)));
}
void PostgresDataStorage::LoadAllAvailableMails(const std::function<void(JsonTexts)>& onLoadComplete) {
  State& s = *state_;
  auto rows = s.Select(kMails, "", {}, [](const Row&) { return true; });
  // `Select` puts the pending mails first, so the list is put back into key order.
  std::sort(rows.begin(), rows.end(), [](const auto& x, const auto& y) { return x.key < y.key; });
  JsonTexts texts;
  for (auto& row : rows) texts.push_back(std::move(row.doc));
  if (onLoadComplete) onLoadComplete(std::move(texts));
}

JsonTexts PostgresDataStorage::GetMailsOf(std::string_view receiver) {
  JsonTexts texts;
  // Without this check, an empty name would match the mails that have no receiver.
  if (receiver.empty()) return texts;
  State& s = *state_;
  const std::string name(receiver);
  auto rows = s.Select(kMails, "name = $3", {name}, [&](const Row& row) { return row.name == name; });
  std::sort(rows.begin(), rows.end(), [](const auto& x, const auto& y) { return x.key < y.key; });
  for (auto& row : rows) texts.push_back(std::move(row.doc));
  return texts;
}

// ---- look-ups

namespace {

// Most trophies first, equal ones by id; the players alone; at most a hundred.
constexpr int32_t kTopCharacters = 100;

}  // namespace

RecordList<BM::CharacterData> PostgresDataStorage::GetTopCharactersByTrophy() {
  State& s = *state_;
  // The pending rows are added to the database's first hundred. With 100 stored and 3 pending
  // there are 103; sorted and cut to 100 they are the true top, since a stored row beyond the
  // hundred cannot rank above them.
  auto rows = s.Select(
      kCharacters, "a = 1", {}, [](const Row& row) { return row.a == 1; }, "c DESC, name", kTopCharacters);
  // Repeats the order of the query, because the pending rows stand in front unsorted. `name` holds
  // the character's id.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const auto& x, const auto& y) { return x.c != y.c ? x.c > y.c : x.name < y.name; });
  if (rows.size() > static_cast<std::size_t>(kTopCharacters)) rows.resize(kTopCharacters);
  RecordList<BM::CharacterData> out;
  for (const auto& row : rows)
    if (auto record = State::Parse<BM::CharacterData>(row.doc, kCharacters, row.key)) out.push_back(record);
  return out;
}

std::shared_ptr<BM::AccountInfo> PostgresDataStorage::GetAccount(std::string_view userName) {
  return state_->ByKey<BM::AccountInfo>(kAccounts, userName);
}

void PostgresDataStorage::GetAccountLater(std::string_view userName, LookUpDone<BM::AccountInfo> done) {
  state_->ByKeyLater(kAccounts, userName, std::move(done));
}

void PostgresDataStorage::GetCharacterDataLater(std::string_view account, LookUpDone<BM::CharacterData> done) {
  state_->ByKeyLater(kCharacters, account, std::move(done));
}

void PostgresDataStorage::GetWalletLater(std::string_view name, LookUpDone<BM::WalletData> done) {
  if (!done) return;
  state_->ByKeyLater<BM::WalletData>(
      kWallets, name,
      [user = std::string(name), done = std::move(done)](std::shared_ptr<BM::WalletData> stored, bool failed) {
        // A failure is passed on as such. Treating it as a missing wallet would hand out an empty
        // one in place of one that may exist.
        if (stored || failed) return done(std::move(stored), failed);
        // As GetWallet: a new one, not stored until saved.
        auto fresh = std::make_shared<BM::WalletData>();
        fresh->userName = user;
        done(std::move(fresh), false);
      });
}

void PostgresDataStorage::GetMailsOfLater(std::string_view receiver, ListDone<JsonTexts> done) {
  if (!done) return;
  // Answered at once as an empty list, not as a failure.
  if (receiver.empty()) return done({}, false);
  const std::string name(receiver);
  state_->SelectLater(
      kMails, "name = $3", {name}, [name](const Row& row) { return row.name == name; },
      [done = std::move(done)](std::vector<Found>* rows) {
        if (!rows) return done({}, true);
        JsonTexts texts;
        for (Found& row : *rows) texts.push_back(std::move(row.doc));
        done(std::move(texts), false);
      });
}

void PostgresDataStorage::GetLeaderboardEntriesOfLater(std::string_view username, int32_t seasonId,
                                                       ListDone<RecordList<BM::LeaderboardEntry>> done) {
  if (!done) return;
  if (username.empty()) return done({}, false);
  State& s = *state_;
  const std::string name(username);
  s.SelectLater(
      kLeaderboards, "name = $3 AND b = $4::integer", {name, Number(seasonId)},
      [name, seasonId](const Row& row) { return row.name == name && row.b == seasonId; },
      [&s, done = std::move(done)](std::vector<Found>* rows) {
        if (!rows) return done({}, true);
        done(s.Records<BM::LeaderboardEntry>(kLeaderboards, std::move(*rows)), false);
      });
}

// One row is enough, so the query stops at the first. Pending characters are searched by name as
// well.
bool PostgresDataStorage::CharacterExists(std::string_view characterName) {
  if (characterName.empty()) return false;
  const std::string name(characterName);
  return !state_
              ->Select(
                  kCharacters, "name2 = $3", {name}, [&](const Row& row) { return row.name2 == name; }, "key", 1)
              .empty();
}

void PostgresDataStorage::CharacterExistsLater(std::string_view characterName, std::function<void(bool, bool)> done) {
  if (!done) return;
  if (characterName.empty()) return done(false, false);
  State& s = *state_;
  const std::string name(characterName);
  const auto bears = [name](const Row& row) { return !row.doc.empty() && row.name2 == name; };
  // A pending character with this name settles the question at once. Otherwise the writer is
  // asked, and `bears` goes along for saves made before its answer arrives.
  for (auto p = s.pending.lower_bound({kCharacters, std::string()});
       p != s.pending.end() && p->first.first == kCharacters; ++p)
    if (bears(p->second.row)) return done(true, false);
  s.SelectLater(kCharacters, "name2 = $3", {name}, bears, [done = std::move(done)](std::vector<Found>* rows) {
    if (!rows) return done(false, true);
    done(!rows->empty(), false);
  });
}

std::shared_ptr<BM::CharacterData> PostgresDataStorage::GetCharacterData(std::string_view account) {
  return state_->ByKey<BM::CharacterData>(kCharacters, account);
}

RecordList<BM::CharacterData> PostgresDataStorage::GetCharacterDatas(const std::vector<std::string>& characterNames) {
  State& s = *state_;
  RecordList<BM::CharacterData> out;
  // One query for each name, so the result follows the order of the names given. Characters
  // sharing a name come in the order of their ids.
  for (const std::string& name : characterNames) {
    if (name.empty()) continue;
    auto rows = s.Select(kCharacters, "name2 = $3", {name}, [&](const Row& row) { return row.name2 == name; });
    for (const auto& record : s.Records<BM::CharacterData>(kCharacters, std::move(rows))) out.push_back(record);
  }
  return out;
}

std::shared_ptr<BM::CharacterData> PostgresDataStorage::GetCharacterDataByName(std::string_view characterName) {
  auto found = GetCharacterDatas({std::string(characterName)});
  // Null for an empty or unknown name.
  return found.empty() ? nullptr : found.front();
}

std::shared_ptr<BM::ClanData> PostgresDataStorage::GetClanData(std::string_view clanName) {
  return state_->ByKey<BM::ClanData>(kClans, clanName);
}

// Does not return null: an unknown name, or a stored wallet that does not read, gives a new
// wallet, which reaches the database only if the caller saves it.
std::shared_ptr<BM::WalletData> PostgresDataStorage::GetWallet(std::string_view name) {
  if (auto stored = state_->ByKey<BM::WalletData>(kWallets, name)) return stored;
  auto fresh = std::make_shared<BM::WalletData>();
  fresh->userName = std::string(name);
  return fresh;
}

RecordList<BM::ArenaData> PostgresDataStorage::GetActiveArena() { return state_->All<BM::ArenaData>(kArenas); }

RecordList<BM::WalletTransactionData> PostgresDataStorage::GetWalletTransaction(std::string_view username) {
  if (username.empty()) return {};
  State& s = *state_;
  const std::string user(username);
  // Finds the user as sender or as receiver. The keys are running numbers, so the list comes out
  // oldest first.
  auto rows = s.Select(kWalletTransactions, "name = $3 OR name2 = $3", {user},
                       [&](const Row& row) { return row.name == user || row.name2 == user; });
  return s.Records<BM::WalletTransactionData>(kWalletTransactions, std::move(rows));
}

JsonTexts PostgresDataStorage::GetAllGameEvents() {
  State& s = *state_;
  auto rows = s.Select(kGameEvents, "", {}, [](const Row&) { return true; });
  std::sort(rows.begin(), rows.end(), [](const auto& x, const auto& y) { return x.key < y.key; });
  JsonTexts texts;
  for (auto& row : rows) texts.push_back(std::move(row.doc));
  return texts;
}

// The highest scores first and equal ones by user name. A limit of 0 or less gives the whole
// board.
RecordList<BM::LeaderboardEntry> PostgresDataStorage::GetLeaderboard(int32_t gameEventConfigId, int32_t seasonId,
                                                                     int32_t limit) {
  State& s = *state_;
  auto rows = s.Select(
      kLeaderboards, "a = $3::integer AND b = $4::integer", {Number(gameEventConfigId), Number(seasonId)},
      [&](const Row& row) { return row.a == gameEventConfigId && row.b == seasonId; }, "c DESC, name", limit);
  std::stable_sort(rows.begin(), rows.end(),
                   [](const auto& x, const auto& y) { return x.c != y.c ? x.c > y.c : x.name < y.name; });
  // Pending entries can push the merged list past the limit that the database kept to.
  if (limit > 0 && rows.size() > static_cast<std::size_t>(limit)) rows.resize(static_cast<std::size_t>(limit));
  RecordList<BM::LeaderboardEntry> out;
  for (const auto& row : rows)
    if (auto record = State::Parse<BM::LeaderboardEntry>(row.doc, kLeaderboards, row.key)) out.push_back(record);
  return out;
}

int32_t PostgresDataStorage::GetLeaderboardRank(std::string_view username, int32_t gameEventConfigId,
                                                int32_t seasonId) {
  // Reads the whole board, as a rank needs everyone placed above.
  const RecordList<BM::LeaderboardEntry> board = GetLeaderboard(gameEventConfigId, seasonId, 0);
  // Ranks start at 1: the entry at index 0 is first, and a user at index 4 is fifth. A user not on
  // the board gets -1.
  for (std::size_t i = 0; i < board.size(); ++i)
    if (board[i]->username.str() == username) return static_cast<int32_t>(i + 1);
  return -1;
}

RecordList<BM::LeaderboardEntry> PostgresDataStorage::GetLeaderboardEntriesOf(std::string_view username,
                                                                              int32_t seasonId) {
  if (username.empty()) return {};
  State& s = *state_;
  const std::string name(username);
  auto rows = s.Select(kLeaderboards, "name = $3 AND b = $4::integer", {name, Number(seasonId)},
                       [&](const Row& row) { return row.name == name && row.b == seasonId; });
  return s.Records<BM::LeaderboardEntry>(kLeaderboards, std::move(rows));
}

void PostgresDataStorage::TransferCharacter(CharacterTransfer transfer,
                                            std::function<void(bool moved, const std::string& reason)> done) {
  // Refused before anything is staged, and `done` is called at once. An accepted transfer calls it
  // from a later `RunCompletions`.
  if (!transfer.character || !transfer.account || transfer.targetServer.empty() ||
      transfer.targetServer == state_->options.server) {
    if (done) done(false, "not a transfer to another server");
    return;
  }
  state_->Transfer(std::move(transfer), std::move(done));
}

namespace {

// The other server said lately that it runs.
constexpr const char* kServerRunning =
    "SELECT server, 0::bigint, '', '', 0 FROM game_servers WHERE server = $1 "
    "AND seen > now() - make_interval(secs => $2::integer)";

}  // namespace

bool PostgresDataStorage::CanTransferTo(std::string_view targetServer) {
  State& s = *state_;
  // A server cannot be its own destination. An unreachable database also answers no.
  if (targetServer.empty() || targetServer == s.options.server || !s.look->Mend()) return false;
  // One row means that the server's last sign of life is younger than kRunningSeconds; an unknown
  // server has none.
  Result r = s.look->Run(kServerRunning, {std::string(targetServer), Number(kRunningSeconds)});
  return r.Ok() && r.Rows() == 1;
}

// Asks the same through the writer's queue, without blocking the main thread. The second argument
// of `done` tells a failed look-up from a server that does not run.
void PostgresDataStorage::CanTransferToLater(std::string_view targetServer, std::function<void(bool, bool)> done) {
  if (!done) return;
  State& s = *state_;
  if (targetServer.empty() || targetServer == s.options.server) return done(false, false);
  // The family is a filler here: without a `pick`, `Answer` hands the rows over as they are.
  // kServerRunning pads its answer to the five columns that `RunQuery` reads.
  s.AskLater({kAccounts, nullptr,
              [done = std::move(done)](std::vector<Found>* rows) {
                if (!rows) return done(false, true);
                done(rows->size() == 1, false);
              }},
             {kServerRunning, {std::string(targetServer), Number(kRunningSeconds)}});
}

}  // namespace KDR::Persistence
