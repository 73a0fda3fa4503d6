#include "data/persistence/StoreFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace KDR::Persistence {

namespace {

[[noreturn]] void Fail(std::string_view what, const std::string& path, int error) {
  throw StoreFileError(std::string(what) + " '" + path + "': " + std::strerror(error));
}

class DiskFile final : public StoreFiles::File {
 public:
  DiskFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  ~DiskFile() override { ::close(fd_); }
  DiskFile(const DiskFile&) = delete;
  DiskFile& operator=(const DiskFile&) = delete;

  void Append(std::string_view bytes) override {
    while (!bytes.empty()) {
      const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) Fail("Cannot write", path_, n < 0 ? errno : EIO);
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
  }
  void Sync() override {
    if (::fdatasync(fd_) != 0) Fail("Cannot sync", path_, errno);
  }
  void Truncate(uint64_t size) override {
    if (::ftruncate(fd_, static_cast<off_t>(size)) != 0) Fail("Cannot cut back", path_, errno);
  }
  uint64_t Size() override {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) Fail("Cannot read the size of", path_, errno);
    return static_cast<uint64_t>(st.st_size);
  }

 private:
  int fd_;
  std::string path_;
};

class DiskFiles final : public StoreFiles {
 public:
  std::unique_ptr<File> OpenForAppend(const std::string& path) override {
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) Fail("Cannot open", path, errno);
    return std::make_unique<DiskFile>(fd, path);
  }
  std::unique_ptr<File> Create(const std::string& path) override {
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) Fail("Cannot make", path, errno);
    return std::make_unique<DiskFile>(fd, path);
  }
  void Rename(const std::string& from, const std::string& to) override {
    if (::rename(from.c_str(), to.c_str()) != 0) Fail("Cannot rename '" + from + "' to", to, errno);
  }
  void Remove(const std::string& path) override {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) Fail("Cannot remove", path, errno);
  }
  void SyncFolder(const std::string& folder) override {
    const std::string name = folder.empty() ? std::string(".") : folder;
    const int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) Fail("Cannot open the folder", name, errno);
    const int result = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    // Some file systems cannot sync a folder at all; their renames are as durable as they get.
    if (result != 0 && error != EINVAL && error != ENOTSUP) Fail("Cannot sync the folder", name, error);
  }
};

}  // namespace

std::shared_ptr<StoreFiles> StoreFiles::Disk() {
  static const std::shared_ptr<StoreFiles> disk = std::make_shared<DiskFiles>();
  return disk;
}

}  // namespace KDR::Persistence
