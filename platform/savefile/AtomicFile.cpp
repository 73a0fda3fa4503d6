#include "platform/savefile/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/savefile/SaveValue.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

std::string ErrnoText(int e) { return std::strerror(e); }

std::atomic<uint64_t> tempCounter{0};

}  // namespace

void WriteFileAtomic(const std::string& path, std::string_view bytes, mode_t mode) {
  fs::path target(path);
  std::error_code ec;
  if (target.has_parent_path()) {
    fs::create_directories(target.parent_path(), ec);
    if (ec) throw SaveFileWriteError("Cannot create the folder of '" + path + "': " + ec.message());
  }
  std::string tmp = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(tempCounter.fetch_add(1));
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (fd < 0) throw SaveFileWriteError("Cannot write '" + path + "': " + ErrnoText(errno));
  auto fail = [&](int e, bool stillOpen) {
    if (stillOpen) ::close(fd);
    ::unlink(tmp.c_str());
    throw SaveFileWriteError("Cannot write '" + path + "': " + ErrnoText(e));
  };
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail(errno, true);
    }
    done += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0) fail(errno, true);
  if (::close(fd) != 0) fail(errno, false);
  if (::rename(tmp.c_str(), path.c_str()) != 0) fail(errno, false);
}

}  // namespace platform
