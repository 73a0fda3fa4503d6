#pragma once
// Keeps the login limits across a restart: every failure and reset the attempt limiter counts,
// every failure and forgotten name of the account throttle and of the wallet PIN lockout is
// appended to one file in the data folder ("login-locks.journal"), and the next start replays it
// into the tables. So a restart neither unlocks a locked pair, address or wallet PIN nor lets an
// account that was being guessed start from nothing.
//
// The lines are appended and synced by a thread of the journal's own, about once a second, never on
// the frame: a crash loses at most the last second. Opening rewrites the file as a snapshot of the
// replayed tables (the same rename-and-sync rule as every data file), and so does the writer once
// the file outgrows `compactBytes`. Keys are written escaped, so no key can forge a line; a line
// that does not read is skipped.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "session/AccountLoginThrottle.h"
#include "session/OtpAttemptLimiter.h"
#include "session/WalletPinLockout.h"

class LoginLockJournal final : OtpAttemptLimiter::Recorder, AccountLoginThrottle::Recorder, WalletPinLockout::Recorder {
 public:
  static constexpr std::string_view kFileName = "login-locks.journal";
  static constexpr std::size_t kDefaultCompactBytes = 16u << 20;

  // Replays `path` into the tables (lines that do not read are skipped), rewrites it as their
  // snapshot and records every change from then on.
  LoginLockJournal(std::string path, OtpAttemptLimiter& limiter, AccountLoginThrottle& throttle, WalletPinLockout& pins,
                   AccountLoginThrottle::Limits throttleLimits, std::size_t compactBytes = kDefaultCompactBytes);
  // Stops recording and writes what is left.
  ~LoginLockJournal() override;
  LoginLockJournal(const LoginLockJournal&) = delete;
  LoginLockJournal& operator=(const LoginLockJournal&) = delete;

  // Writes the lines recorded so far now (and compacts when due); blocks until done.
  void Flush();
  const std::string& path() const { return path_; }
  std::size_t replayedLines() const { return replayed_; }

  // The escaped form of a key and back (tests).
  static std::string Escape(std::string_view key);
  static bool Unescape(std::string_view text, std::string& key);

 private:
  // ---- what the tables tell, under their own locks
  void Failure(std::string_view key, platform::DateTime now, int32_t maxFailures, int32_t windowSeconds,
               int32_t lockSeconds) override;
  void Reset(std::string_view key) override;
  void Failure(std::string_view account, platform::DateTime now) override;
  void Forget(std::string_view account) override;
  void PinFailureCounted(std::string_view userName, platform::DateTime nowUtc) override;
  void PinFailuresForgotten(std::string_view userName) override;

  void Replay(const std::string& text);
  std::string SnapshotText();
  void WriteSnapshot();
  void WriteSnapshotLocked();
  void WriteOut();
  void Run();

  std::string path_;
  OtpAttemptLimiter& limiter_;
  AccountLoginThrottle& throttle_;
  WalletPinLockout& pins_;
  AccountLoginThrottle::Limits throttleLimits_;
  std::size_t compactBytes_;
  std::size_t replayed_ = 0;
  std::size_t fileBytes_ = 0;

  // One buffer per table, each filled under that table's lock, so a snapshot taken under the
  // table's lock can drop exactly the lines it already holds.
  std::mutex limiterLinesMutex_, throttleLinesMutex_, pinLinesMutex_;
  std::string limiterLines_, throttleLines_, pinLines_;

  std::mutex writeMutex_;  // one writer of the file at a time
  std::mutex wakeMutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::thread writer_;
};
