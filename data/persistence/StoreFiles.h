#pragma once
// The file operations the server's store writes through, one call per step that a crash can fall
// between: a write, a sync, a rename, a folder sync. The store reads its files straight from disk;
// every change goes through here, so a test can fail or cut short any one step.
//
// Every operation throws StoreFileError when it fails; what the failure left behind is the
// caller's to mend (a journal cut back, a temporary file written again). The disk form may be used
// from several threads at once; each open file from one thread at a time.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace KDR::Persistence {

class StoreFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class StoreFiles {
 public:
  class File {
   public:
    virtual ~File() = default;
    // Writes the bytes at the end of the file (all of them, or it throws).
    virtual void Append(std::string_view bytes) = 0;
    // The file's bytes reach the disk (fdatasync).
    virtual void Sync() = 0;
    // Cuts the file back to `size` bytes.
    virtual void Truncate(uint64_t size) = 0;
    virtual uint64_t Size() = 0;
  };

  virtual ~StoreFiles() = default;

  // The file at `path` for appending, made (owner-only) when missing.
  virtual std::unique_ptr<File> OpenForAppend(const std::string& path) = 0;
  // A new empty file at `path` (owner-only), in place of any that was there.
  virtual std::unique_ptr<File> Create(const std::string& path) = 0;
  // Replaces `to` with `from` in one step.
  virtual void Rename(const std::string& from, const std::string& to) = 0;
  // Removes the file; a file that is not there is no failure.
  virtual void Remove(const std::string& path) = 0;
  // The folder's entries (files made, renamed or removed in it) reach the disk.
  virtual void SyncFolder(const std::string& folder) = 0;

  // The files of the machine's disk.
  static std::shared_ptr<StoreFiles> Disk();
};

}  // namespace KDR::Persistence
