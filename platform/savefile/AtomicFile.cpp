#include "platform/savefile/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>

#include "platform/engine/Environment.h"
#include "platform/savefile/SaveValue.h"

namespace platform {

namespace fs = std::filesystem;

std::string ErrnoText(int e) { return std::strerror(e); }

namespace {

constexpr std::string_view kTempSuffix = ".tmp-atomic";

struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
  void Close() {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
};

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Temporary names of this writer, and those of earlier builds: "<name>.tmp-<pid>-<n>".
bool IsTemporaryName(std::string_view name) {
  if (name.size() > kTempSuffix.size() && name.substr(name.size() - kTempSuffix.size()) == kTempSuffix) return true;
  const std::size_t at = name.rfind(".tmp-");
  if (at == std::string_view::npos || at == 0) return false;
  std::string_view rest = name.substr(at + 5);
  const std::size_t dash = rest.find('-');
  if (dash == std::string_view::npos || dash == 0 || dash + 1 == rest.size()) return false;
  for (std::size_t i = 0; i < rest.size(); ++i)
    if (i != dash && (rest[i] < '0' || rest[i] > '9')) return false;
  return true;
}

// Folders swept by this process: a crash can only have left files there before it started. A forked
// child is a process of its own and sweeps again.
std::mutex sweptMutex;
pid_t sweptBy = 0;
std::set<std::string> swept;

void SweepOnce(const std::string& folder) {
  {
    std::lock_guard lock(sweptMutex);
    if (sweptBy != ::getpid()) {
      swept.clear();
      sweptBy = ::getpid();
    }
    if (!swept.insert(folder).second) return;
  }
  RemoveInterruptedWrites(folder);
}

void SyncFolder(const std::string& folder, const std::string& path) {
  Fd dir{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (dir.fd < 0) throw SaveFileWriteError("Wrote '" + path + "' but cannot sync its folder: " + ErrnoText(errno));
  // Some file systems cannot sync a folder at all; they lose nothing by it.
  if (::fsync(dir.fd) != 0 && errno != EINVAL && errno != ENOTSUP)
    throw SaveFileWriteError("Wrote '" + path + "' but cannot sync its folder: " + ErrnoText(errno));
}

}  // namespace

void RemoveInterruptedWrites(const std::string& folder) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return;
  const std::string prefix = folder.empty() ? std::string() : folder + "/";
  while (const dirent* entry = ::readdir(dir)) {
    if (!IsTemporaryName(entry->d_name)) continue;
    const std::string path = prefix + entry->d_name;
    Fd fd{::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)};
    if (fd.fd < 0) continue;
    struct stat held {
    }, named{};
    if (::fstat(fd.fd, &held) != 0 || !S_ISREG(held.st_mode)) continue;
    // A writer holds its file locked until it is renamed into place.
    if (::flock(fd.fd, LOCK_EX | LOCK_NB) != 0) continue;
    if (::stat(path.c_str(), &named) == 0 && SameFile(held, named)) ::unlink(path.c_str());
  }
  ::closedir(dir);
}

void WriteFileAtomic(const std::string& path, std::string_view bytes, mode_t mode) {
  const fs::path target(path);
  const std::string folder = target.has_parent_path() ? target.parent_path().string() : std::string(".");
  if (target.has_parent_path()) {
    // Folders made for an owner-only file are owner-only; others may look in where they may read.
    const unsigned folderMode = 0700 | ((mode & 0040) ? 0050 : 0) | ((mode & 0004) ? 0005 : 0);
    if (auto bad = CreateFolders(folder, folderMode); !bad.empty())
      throw SaveFileWriteError("Cannot create the folder of '" + path + "': " + bad);
  }
  SweepOnce(folder);

  const std::string tmp = path + std::string(kTempSuffix);
  auto fail = [&](int e) { throw SaveFileWriteError("Cannot write '" + path + "': " + ErrnoText(e)); };
  Fd fd;
  // Another writer may rename the file into place, or a sweep remove it, between the open and the
  // lock: the lock counts only while the name still leads to the locked file.
  for (int attempt = 0;; ++attempt) {
    fd.fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd.fd < 0) fail(errno);
    int locked;
    while ((locked = ::flock(fd.fd, LOCK_EX)) != 0 && errno == EINTR) {}
    if (locked != 0) fail(errno);
    struct stat held {
    }, named{};
    if (::fstat(fd.fd, &held) != 0) fail(errno);
    if (!S_ISREG(held.st_mode)) throw SaveFileWriteError("Cannot write '" + path + "': '" + tmp + "' is not a file");
    if (::stat(tmp.c_str(), &named) == 0 && SameFile(held, named)) break;
    fd.Close();
    if (attempt == 100) throw SaveFileWriteError("Cannot write '" + path + "': its temporary file keeps changing");
  }
  // From here on the temporary file is this writer's: a failure removes it.
  auto failAndRemove = [&](int e) {
    ::unlink(tmp.c_str());
    fail(e);
  };
  if (::ftruncate(fd.fd, 0) != 0 || ::fchmod(fd.fd, mode) != 0) failAndRemove(errno);
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd.fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      failAndRemove(errno);
    }
    done += static_cast<std::size_t>(n);
  }
  if (::fsync(fd.fd) != 0) failAndRemove(errno);
  // Renamed while still locked, so a writer waiting for the lock sees the name has moved on.
  if (::rename(tmp.c_str(), path.c_str()) != 0) failAndRemove(errno);
  const int closed = ::close(fd.fd);
  fd.fd = -1;
  if (closed != 0 && errno != EINTR) fail(errno);
  SyncFolder(folder, path);
}

}  // namespace platform
