#pragma once
// File layers for the store's tests, over the real files of a scratch folder:
// - FullDiskFiles: every change fails as on a full disk while `full` is set.
// - CrashingFiles: the writer dies at a chosen step (a write dies half-way), and Crash() then
//   leaves on disk what a machine would hold after it: everything written (a killed process), or
//   only what was synced, the synced folder entries included (a power cut), or that and half of
//   each unsynced tail (a power cut mid-write), or the synced entries and the last change made to
//   the folder since its last sync (no order holds between unsynced folder changes). Steps are
//   counted in the order the store makes them.
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/persistence/StoreFiles.h"

namespace store_test {

using KDR::Persistence::StoreFileError;
using KDR::Persistence::StoreFiles;

class FullDiskFiles : public StoreFiles {
 public:
  std::atomic<bool> full{false};
  std::atomic<int> refused{0};

  std::unique_ptr<File> OpenForAppend(const std::string& path) override {
    Check();
    return std::make_unique<Guarded>(*this, disk_->OpenForAppend(path));
  }
  std::unique_ptr<File> Create(const std::string& path) override {
    Check();
    return std::make_unique<Guarded>(*this, disk_->Create(path));
  }
  void Rename(const std::string& from, const std::string& to) override {
    Check();
    disk_->Rename(from, to);
  }
  void Remove(const std::string& path) override {
    Check();
    disk_->Remove(path);
  }
  void SyncFolder(const std::string& folder) override {
    Check();
    disk_->SyncFolder(folder);
  }

 private:
  struct Guarded : File {
    Guarded(FullDiskFiles& owner, std::unique_ptr<File> file) : owner(owner), file(std::move(file)) {}
    void Append(std::string_view bytes) override {
      owner.Check();
      file->Append(bytes);
    }
    void Sync() override {
      owner.Check();
      file->Sync();
    }
    // Cutting back frees space: it works on a full disk.
    void Truncate(uint64_t size) override { file->Truncate(size); }
    uint64_t Size() override { return file->Size(); }
    FullDiskFiles& owner;
    std::unique_ptr<File> file;
  };
  void Check() {
    if (!full) return;
    ++refused;
    throw StoreFileError("No space left on device");
  }
  std::shared_ptr<StoreFiles> disk_ = StoreFiles::Disk();
};

class CrashingFiles : public StoreFiles {
 public:
  enum class Crash { ProcessKilled, PowerCut, PowerCutMidWrite, PowerCutLastEntryKept };

  // The writer dies at step `step` (1 the first; 0 never).
  explicit CrashingFiles(int killAt = 0) : killAt_(killAt) {}

  int Steps() const { return steps_; }
  bool Killed() const { return killed_; }
  // Blocks the step that matches until Release(); Paused() tells that a step waits there.
  void PauseBefore(std::function<bool(const std::string& op, const std::string& path)> where) {
    std::lock_guard lock(mutex_);
    pauseWhere_ = std::move(where);
  }
  bool Paused() {
    std::lock_guard lock(mutex_);
    return paused_;
  }
  void Release() {
    {
      std::lock_guard lock(mutex_);
      pauseWhere_ = nullptr;
    }
    resume_.notify_all();
  }

  // Leaves on disk what the crash would: to be called once the store is gone.
  void Apply(Crash crash) {
    std::lock_guard lock(mutex_);
    if (crash == Crash::ProcessKilled) return;
    std::set<std::string> paths;
    for (const auto& [path, inode] : live_) paths.insert(path);
    for (const auto& [path, inode] : durable_) paths.insert(path);
    for (const auto& path : paths) std::filesystem::remove(path);
    std::map<std::string, int> names = durable_;
    if (crash == Crash::PowerCutLastEntryKept && !unsynced_.empty()) {
      const auto& [path, inode] = unsynced_.back();
      if (inode)
        names[path] = *inode;
      else
        names.erase(path);
    }
    for (const auto& [path, id] : names) {
      const Inode& inode = inodes_.at(id);
      std::string bytes = inode.durable;
      if (crash == Crash::PowerCutMidWrite && inode.live.size() > bytes.size() &&
          inode.live.compare(0, bytes.size(), bytes) == 0)
        bytes += inode.live.substr(bytes.size(), (inode.live.size() - bytes.size()) / 2);
      std::ofstream(path, std::ios::binary | std::ios::trunc)
          .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
  }

  std::unique_ptr<File> OpenForAppend(const std::string& path) override {
    std::unique_lock lock(mutex_);
    Know(path);
    Step(lock, "open", path);
    auto file = disk_->OpenForAppend(path);
    if (!live_.count(path)) Change(path, NewInode());
    return std::make_unique<Watched>(*this, std::move(file), live_.at(path));
  }
  std::unique_ptr<File> Create(const std::string& path) override {
    std::unique_lock lock(mutex_);
    Know(path);
    Step(lock, "create", path);
    auto file = disk_->Create(path);
    Change(path, NewInode());
    return std::make_unique<Watched>(*this, std::move(file), live_.at(path));
  }
  void Rename(const std::string& from, const std::string& to) override {
    std::unique_lock lock(mutex_);
    Know(from), Know(to);
    Step(lock, "rename", to);
    disk_->Rename(from, to);
    // One change of the folder: a rename is atomic.
    live_[to] = live_.at(from);
    live_.erase(from);
    unsynced_.emplace_back(to, live_.at(to));
  }
  void Remove(const std::string& path) override {
    std::unique_lock lock(mutex_);
    Know(path);
    Step(lock, "remove", path);
    disk_->Remove(path);
    Change(path, std::nullopt);
  }
  void SyncFolder(const std::string& folder) override {
    std::unique_lock lock(mutex_);
    Step(lock, "syncfolder", folder);
    disk_->SyncFolder(folder);
    durable_ = live_;
    unsynced_.clear();
  }

 private:
  struct Inode {
    std::string live, durable;
  };
  struct Watched : File {
    Watched(CrashingFiles& owner, std::unique_ptr<File> file, int inode)
        : owner(owner), file(std::move(file)), inode(inode) {}
    void Append(std::string_view bytes) override {
      std::unique_lock lock(owner.mutex_);
      if (owner.Dies(lock, "append", "")) {
        // The write dies half-way.
        const std::string_view half = bytes.substr(0, bytes.size() / 2);
        file->Append(half);
        owner.inodes_[inode].live += half;
        throw StoreFileError("killed");
      }
      file->Append(bytes);
      owner.inodes_[inode].live += bytes;
    }
    void Sync() override {
      std::unique_lock lock(owner.mutex_);
      owner.Step(lock, "sync", "");
      file->Sync();
      owner.inodes_[inode].durable = owner.inodes_[inode].live;
    }
    void Truncate(uint64_t size) override {
      std::unique_lock lock(owner.mutex_);
      owner.Step(lock, "truncate", "");
      file->Truncate(size);
      owner.inodes_[inode].live.resize(size);
    }
    uint64_t Size() override { return file->Size(); }
    CrashingFiles& owner;
    std::unique_ptr<File> file;
    int inode;
  };

  void Change(const std::string& path, std::optional<int> inode) {
    if (inode)
      live_[path] = *inode;
    else
      live_.erase(path);
    unsynced_.emplace_back(path, inode);
  }
  int NewInode() {
    inodes_[++lastInode_] = Inode{};
    return lastInode_;
  }
  // A file the model has not seen: as it is on disk, durable already.
  void Know(const std::string& path) {
    if (live_.count(path) || !std::filesystem::exists(path)) return;
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const int id = NewInode();
    inodes_[id] = Inode{bytes.str(), bytes.str()};
    live_[path] = id;
    if (!durable_.count(path)) durable_[path] = id;
  }
  // Counts the step; true when the writer dies at it (every later step fails as well).
  bool Dies(std::unique_lock<std::mutex>& lock, const std::string& op, const std::string& path) {
    if (killed_) throw StoreFileError("killed");
    if (pauseWhere_ && pauseWhere_(op, path)) {
      paused_ = true;
      resume_.wait(lock, [&] { return !pauseWhere_; });
      paused_ = false;
      if (killed_) throw StoreFileError("killed");
    }
    ++steps_;
    if (killAt_ == 0 || steps_ != killAt_) return false;
    killed_ = true;
    return true;
  }
  void Step(std::unique_lock<std::mutex>& lock, const std::string& op, const std::string& path) {
    if (Dies(lock, op, path)) throw StoreFileError("killed");
  }

  std::shared_ptr<StoreFiles> disk_ = StoreFiles::Disk();
  std::mutex mutex_;
  std::condition_variable resume_;
  std::function<bool(const std::string&, const std::string&)> pauseWhere_;
  bool paused_ = false;
  int killAt_;
  int steps_ = 0;
  bool killed_ = false;
  std::map<int, Inode> inodes_;
  int lastInode_ = 0;
  std::map<std::string, int> live_, durable_;
  std::vector<std::pair<std::string, std::optional<int>>> unsynced_;  // folder changes since its last sync
};

}  // namespace store_test
