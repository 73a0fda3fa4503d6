/*
 * Keeps secrets in an in-memory map whose every access holds one mutex, so Get returns a copy that
 * stays valid after the lock is released.
 */
#include "platform/services/CredentialStore.h"

namespace platform {

std::optional<std::string> MemoryCredentialStore::Get(const std::string& key) {
  std::lock_guard lock(mutex_);
  auto it = secrets_.find(key);
  if (it == secrets_.end()) return std::nullopt;
  return it->second;
}

bool MemoryCredentialStore::Set(const std::string& key, const std::string& secret) {
  std::lock_guard lock(mutex_);
  secrets_[key] = secret;
  return true;
}

bool MemoryCredentialStore::Remove(const std::string& key) {
  std::lock_guard lock(mutex_);
  // Erasing an absent key does nothing, so removing a key twice answers true both times.
  secrets_.erase(key);
  return true;
}

bool MemoryCredentialStore::Contains(const std::string& key) {
  std::lock_guard lock(mutex_);
  return secrets_.count(key) != 0;
}

std::size_t MemoryCredentialStore::Count() const {
  std::lock_guard lock(mutex_);
  return secrets_.size();
}

}  // namespace platform
