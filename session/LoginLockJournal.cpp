/*
 * Carries the state of the limiter, the throttle and the PIN lockout through a file of text lines.
 * On construction the old lines are fed into the three tables, a snapshot is written in their
 * place, and only then do the tables start to report changes. Each report becomes a line in its
 * table's buffer, which the writer thread drains to the file. Locks are taken in the order write
 * mutex, table lock, buffer mutex; a reporting table already holds its own lock, so a recorder
 * method must take nothing but its buffer mutex.
 */
#include "session/LoginLockJournal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/engine/Debug.h"
#include "platform/savefile/AtomicFile.h"

// Lines, one change each; keys last, escaped:
//   F <ticks> <max> <window> <lock> <key>       a failure counted by the limiter
//   R <key>                                      the limiter forgot a key
//   S <failures> <window start> <locked until> <window> <key>   a limiter entry as it stands
//   A <ticks> <account>                          a failure counted by the throttle
//   C <account>                                  the throttle forgot an account
//   P <failures> <last failure> <account>        a throttle entry as it stands
//   W <ticks> <user>                             a wallet PIN failure counted (universal time)
//   X <user>                                     the PIN lockout forgot a user
//   L <failures> <last failure> <locked until> <user>   a PIN lockout entry as it stands

namespace {

constexpr auto kJournalWriteInterval = std::chrono::seconds(1);

// Space, newline and '%' must stay out of this set, because they separate fields, end lines and
// start an escape. Unescape applies the same set, so taking a character out of it would make
// existing lines that contain it unreadable.
bool JournalKeyCharIsPlain(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == ':' ||
         c == '.' || c == '|' || c == '-' || c == '@' || c == '+';
}

// The result is never empty: an empty line gives one empty field, and two spaces in a row give an
// empty field between them.
std::vector<std::string_view> JournalLineFields(std::string_view line) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  while (start <= line.size()) {
    const std::size_t cut = line.find(' ', start);
    out.push_back(line.substr(start, cut == std::string_view::npos ? std::string_view::npos : cut - start));
    if (cut == std::string_view::npos) break;
    start = cut + 1;
  }
  return out;
}

template <class T>
bool ReadJournalNumber(std::string_view text, T& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // from_chars stops at the first character it cannot use, so the end check is what refuses "12x";
  // a number too large for T is refused through ec.
  return ec == std::errc() && end == text.data() + text.size();
}

// The login tables count on the local clock, the PIN lockout on universal time.
bool ReadJournalTime(std::string_view text, platform::DateTime& out,
                     platform::DateTimeKind kind = platform::DateTimeKind::Local) {
  int64_t ticks = 0;
  if (!ReadJournalNumber(text, ticks) || ticks < 0) return false;
  out = platform::DateTime(ticks, kind);
  return true;
}

std::string JournalTicks(platform::DateTime t) { return std::to_string(t.ticks); }

}  // namespace

// Each byte outside the plain set becomes '%' and two hex digits: "a b" is written "a%20b" and "%"
// itself "%25". The lone "%" of an empty key cannot be mistaken for either, since an escaped byte
// has its two digits.
std::string LoginLockJournal::Escape(std::string_view key) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(key.size());
  for (unsigned char c : key) {
    if (JournalKeyCharIsPlain(c)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  // An empty key still takes a field of its own.
  return out.empty() ? std::string("%") : out;
}

bool LoginLockJournal::Unescape(std::string_view text, std::string& key) {
  key.clear();
  if (text == "%") return true;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c != '%') {
      if (!JournalKeyCharIsPlain(c)) return false;
      key += static_cast<char>(c);
      continue;
    }
    unsigned value = 0;
    // Two characters must follow the '%'. "%4" is refused here; in "%41" i is 0, 2 is below the
    // size 3, and the byte 0x41 is added.
    if (i + 2 >= text.size()) return false;
    auto [end, ec] = std::from_chars(text.data() + i + 1, text.data() + i + 3, value, 16);
    if (ec != std::errc() || end != text.data() + i + 3) return false;
    key += static_cast<char>(value);
    i += 2;
  }
  return true;
}

// The order matters: replay runs before the recorders are set, so replayed changes are not
// recorded a second time, and the thread starts last. The tables are held by reference and must
// outlive the journal. A file that cannot be opened replays nothing, and a failed rewrite is
// logged without stopping construction.
LoginLockJournal::LoginLockJournal(std::string path, OtpAttemptLimiter& limiter, AccountLoginThrottle& throttle,
                                   WalletPinLockout& pins, AccountLoginThrottle::Limits throttleLimits,
                                   std::size_t compactBytes)
    : path_(std::move(path)),
      limiter_(limiter),
      throttle_(throttle),
      pins_(pins),
      throttleLimits_(throttleLimits),
      compactBytes_(compactBytes) {
  std::ifstream in(path_, std::ios::binary);
  if (in) {
    std::stringstream text;
    text << in.rdbuf();
    Replay(text.str());
  }
  try {
    WriteSnapshot();
  } catch (const std::exception& e) {
    platform::Debug::LogError("[LoginLockJournal] " + path_ + " could not be rewritten: " + e.what());
  }
  limiter_.SetRecorder(this);
  throttle_.SetRecorder(this);
  pins_.SetRecorder(this);
  writer_ = std::thread([this] { Run(); });
}

// The recorders are detached first, and the closing WriteOut comes after the join to pick up lines
// told since the thread's last pass.
LoginLockJournal::~LoginLockJournal() {
  limiter_.SetRecorder(nullptr);
  throttle_.SetRecorder(nullptr);
  pins_.SetRecorder(nullptr);
  {
    // The flag is set under the mutex so that it cannot change between the writer's check and its
    // wait; the wake-up would then be lost and the join held until the interval ran out.
    std::lock_guard lock(wakeMutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  writer_.join();
  WriteOut();
}

// The key is the last field of each kind, so it is unescaped before the kind is looked at, and
// each kind demands its exact field count. "F 100 5 900 900 login:bob_unknown" has six fields and
// counts a failure at tick 100 with maximum 5, window 900 and lock 900. Lines must be applied in
// file order, because a reset cancels only the failures before it.
void LoginLockJournal::Replay(const std::string& text) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    // A last line without its end was cut by a crash: it is not replayed.
    if (end == std::string::npos) break;
    const std::vector<std::string_view> f = JournalLineFields(std::string_view(text).substr(start, end - start));
    start = end + 1;
    std::string key;
    if (f.empty() || !Unescape(f.back(), key)) continue;
    const std::string_view kind = f[0];
    bool read = false;
    if (kind == "F" && f.size() == 6) {
      platform::DateTime now;
      int32_t max = 0, window = 0, lock = 0;
      if (ReadJournalTime(f[1], now) && ReadJournalNumber(f[2], max) && ReadJournalNumber(f[3], window) &&
          ReadJournalNumber(f[4], lock) && max > 0) {
        limiter_.RegisterFailure(key, now, max, window, lock);
        read = true;
      }
    } else if (kind == "R" && f.size() == 2) {
      limiter_.Reset(key);
      read = true;
    } else if (kind == "S" && f.size() == 6) {
      OtpAttemptLimiter::Saved saved{key, {}};
      if (ReadJournalNumber(f[1], saved.entry.Failures) && ReadJournalTime(f[2], saved.entry.WindowStart) &&
          ReadJournalTime(f[3], saved.entry.LockedUntil) && ReadJournalNumber(f[4], saved.entry.WindowSeconds)) {
        limiter_.Restore(saved);
        read = true;
      }
    } else if (kind == "A" && f.size() == 3) {
      platform::DateTime now;
      if (ReadJournalTime(f[1], now)) {
        // An A line carries no limits, unlike an F line, so after a restart with other throttle
        // limits the old failures are replayed under the new ones.
        throttle_.RegisterFailure(key, now, throttleLimits_);
        read = true;
      }
    } else if (kind == "C" && f.size() == 2) {
      throttle_.Forget(key);
      read = true;
    } else if (kind == "P" && f.size() == 4) {
      AccountLoginThrottle::Saved saved;
      saved.account = key;
      if (ReadJournalNumber(f[1], saved.failures) && ReadJournalTime(f[2], saved.lastFailure)) {
        throttle_.Restore(saved);
        read = true;
      }
    } else if (kind == "W" && f.size() == 3) {
      platform::DateTime now;
      if (ReadJournalTime(f[1], now, platform::DateTimeKind::Utc)) {
        pins_.RegisterFailure(key, now);
        read = true;
      }
    } else if (kind == "X" && f.size() == 2) {
      pins_.Reset(key);
      read = true;
    } else if (kind == "L" && f.size() == 5) {
      WalletPinLockout::Saved saved;
      saved.userName = key;
      if (ReadJournalNumber(f[1], saved.failed) &&
          ReadJournalTime(f[2], saved.lastFailureUtc, platform::DateTimeKind::Utc) &&
          ReadJournalTime(f[3], saved.lockedUntilUtc, platform::DateTimeKind::Utc)) {
        pins_.Restore(saved);
        read = true;
      }
    }
    if (read) ++replayed_;
  }
}

std::string LoginLockJournal::SnapshotText() {
  std::string text;
  // The callback empties the buffer while the table is locked. A change that is already in the
  // entries must not stay as a line too, or it would be appended after the snapshot and counted
  // twice at the next replay.
  const auto limiterEntries = limiter_.Snapshot([this] {
    std::lock_guard lock(limiterLinesMutex_);
    limiterLines_.clear();
  });
  for (const auto& saved : limiterEntries) {
    const auto& e = saved.entry;
    text += "S " + std::to_string(e.Failures) + ' ' + JournalTicks(e.WindowStart) + ' ' + JournalTicks(e.LockedUntil) +
            ' ' + std::to_string(e.WindowSeconds) + ' ' + Escape(saved.key) + '\n';
  }
  const auto throttleEntries = throttle_.Snapshot([this] {
    std::lock_guard lock(throttleLinesMutex_);
    throttleLines_.clear();
  });
  for (const auto& saved : throttleEntries)
    text += "P " + std::to_string(saved.failures) + ' ' + JournalTicks(saved.lastFailure) + ' ' +
            Escape(saved.account) + '\n';
  const auto pinEntries = pins_.Snapshot([this] {
    std::lock_guard lock(pinLinesMutex_);
    pinLines_.clear();
  });
  for (const auto& saved : pinEntries)
    text += "L " + std::to_string(saved.failed) + ' ' + JournalTicks(saved.lastFailureUtc) + ' ' +
            JournalTicks(saved.lockedUntilUtc) + ' ' + Escape(saved.userName) + '\n';
  return text;
}

void LoginLockJournal::WriteSnapshot() {
  std::lock_guard lock(writeMutex_);
  WriteSnapshotLocked();
}

// The caller must hold writeMutex_. WriteOut uses this form because the mutex is not recursive and
// WriteSnapshot would lock it again. The size is updated last, so a throw leaves the old one in
// place.
void LoginLockJournal::WriteSnapshotLocked() {
  const std::string text = SnapshotText();
  platform::WriteFileAtomic(path_, text);
  fileBytes_ = text.size();
}

void LoginLockJournal::WriteOut() {
  // The whole write under one lock, so lines reach the file in the order they were told.
  std::lock_guard lock(writeMutex_);
  std::string lines;
  {
    std::lock_guard taken(limiterLinesMutex_);
    // Taking the text out keeps the buffer lock short, so a table reporting a change is not held
    // up by the disk write. Grouping by table loses the order between tables, which replay does
    // not need, as each line touches one table only.
    lines.swap(limiterLines_);
  }
  {
    std::lock_guard taken(throttleLinesMutex_);
    lines += throttleLines_;
    throttleLines_.clear();
  }
  {
    std::lock_guard taken(pinLinesMutex_);
    lines += pinLines_;
    pinLines_.clear();
  }
  if (!lines.empty()) {
    const int fd = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    bool written = fd >= 0;
    std::size_t done = 0;
    while (written && done < lines.size()) {
      const ssize_t n = ::write(fd, lines.data() + done, lines.size() - done);
      // A signal can interrupt the call before anything is written, and a short write can take
      // only part of the text; both carry on from done.
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) written = false;
      if (n > 0) done += static_cast<std::size_t>(n);
    }
    if (written && ::fdatasync(fd) != 0) written = false;
    // Saved before close, which may overwrite errno.
    const int error = errno;
    if (fd >= 0) ::close(fd);
    if (!written) {
      platform::Debug::LogError("[LoginLockJournal] " + path_ + " could not be written: " + std::strerror(error));
      return;
    }
    fileBytes_ += lines.size();
  }
  // This is reached even when there was nothing to append. The default limit is 16 << 20 =
  // 16777216 bytes, and a file of exactly that size is left alone.
  if (fileBytes_ <= compactBytes_) return;
  try {
    WriteSnapshotLocked();
  } catch (const std::exception& e) {
    platform::Debug::LogError("[LoginLockJournal] " + path_ + " could not be compacted: " + e.what());
  }
}

void LoginLockJournal::Flush() { WriteOut(); }

void LoginLockJournal::Run() {
  std::unique_lock lock(wakeMutex_);
  while (!stopping_) {
    wake_.wait_for(lock, kJournalWriteInterval, [this] { return stopping_; });
    if (stopping_) break;
    // The mutex is released during the write so that the destructor can set the flag without
    // waiting for the disk. The loop condition is tested again after relocking, so a stop set
    // meanwhile ends the loop without another wait.
    lock.unlock();
    WriteOut();
    lock.lock();
  }
}

// The limits are written with the failure so that replay counts it as it was counted then, even if
// the settings have changed since.
void LoginLockJournal::Failure(std::string_view key, platform::DateTime now, int32_t maxFailures, int32_t windowSeconds,
                               int32_t lockSeconds) {
  std::lock_guard lock(limiterLinesMutex_);
  limiterLines_ += "F " + JournalTicks(now) + ' ' + std::to_string(maxFailures) + ' ' + std::to_string(windowSeconds) +
                   ' ' + std::to_string(lockSeconds) + ' ' + Escape(key) + '\n';
}

void LoginLockJournal::Reset(std::string_view key) {
  std::lock_guard lock(limiterLinesMutex_);
  limiterLines_ += "R " + Escape(key) + '\n';
}

void LoginLockJournal::Failure(std::string_view account, platform::DateTime now) {
  std::lock_guard lock(throttleLinesMutex_);
  throttleLines_ += "A " + JournalTicks(now) + ' ' + Escape(account) + '\n';
}

void LoginLockJournal::Forget(std::string_view account) {
  std::lock_guard lock(throttleLinesMutex_);
  throttleLines_ += "C " + Escape(account) + '\n';
}

// Only the ticks are written; the W kind is what tells Replay to read them as universal time.
void LoginLockJournal::PinFailureCounted(std::string_view userName, platform::DateTime nowUtc) {
  std::lock_guard lock(pinLinesMutex_);
  pinLines_ += "W " + JournalTicks(nowUtc) + ' ' + Escape(userName) + '\n';
}

void LoginLockJournal::PinFailuresForgotten(std::string_view userName) {
  std::lock_guard lock(pinLinesMutex_);
  pinLines_ += "X " + Escape(userName) + '\n';
}
