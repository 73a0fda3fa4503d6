#pragma once
// An encrypted file that grows by appending: each entry is sealed on its own (AES-256-GCM under a
// key derived once per file from the password and the file's salt), so adding an entry costs the
// same whatever the file already holds, where a save file is encrypted and written whole.
//
//   header  "GSVJ" | version 1 | cipher 1 | 0 0 | PBKDF2 rounds (u32 LE) | salt (16)
//           | key check: the empty text sealed under the header              (56 bytes in all)
//   entry   sealed length (u32 LE) | nonce | ciphertext | tag
//           sealed with the header and the entry's index (u64 LE) as additional data, so entries
//           cannot be moved, swapped or taken from another journal unnoticed.
//
// Appends are not flushed to disk one by one: a crash may lose the last entries or leave the last
// one torn, and a torn or damaged tail is cut off on the next read. Rewrite replaces the file
// atomically. Main thread only, like the save files.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/savefile/SaveFileCrypto.h"

namespace platform {

class SealedJournal {
 public:
  SealedJournal(std::string path, std::string password);
  ~SealedJournal();
  SealedJournal(const SealedJournal&) = delete;
  SealedJournal& operator=(const SealedJournal&) = delete;

  const std::string& Path() const { return path_; }
  bool Exists() const;
  // The entries in the order written; none when there is no file. Throws SaveFileUnreadableError,
  // touching nothing, for a file that is not a journal or was written with another password.
  std::vector<std::string> ReadAll();
  // Appends the entries with one write. Throws SaveFileWriteError when the password is empty or the
  // write fails; the file then holds what it held before.
  void Append(const std::vector<std::string>& entries);
  // Replaces the file by one holding just these entries, atomically. Throws SaveFileWriteError.
  void Rewrite(const std::vector<std::string>& entries);
  void Remove();
  // Entries in the file, as far as this object has read or written it.
  std::size_t Count() const { return count_; }

 private:
  void Forget();
  std::string NewHeader();
  std::string SealedEntries(const std::vector<std::string>& entries, uint64_t firstIndex) const;

  std::string path_, password_;
  std::string header_;  // empty until the file was read or written
  savefile_detail::SealKey key_{};
  std::size_t count_ = 0;
  uint64_t size_ = 0;  // bytes of the file that hold whole entries
};

}  // namespace platform
