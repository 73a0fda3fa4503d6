#pragma once
// The device's secure store of secrets (remembered passwords), kept apart from every settings file.
// Failures answer false or none, never throw; a secret never reaches a log line.
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace platform {

class ICredentialStore {
 public:
  virtual ~ICredentialStore() = default;
  virtual std::optional<std::string> Get(const std::string& key) = 0;
  // False when the secret could not be kept.
  virtual bool Set(const std::string& key, const std::string& secret) = 0;
  // True when nothing is kept under the key afterwards.
  virtual bool Remove(const std::string& key) = 0;
  virtual bool Contains(const std::string& key) { return Get(key).has_value(); }
};

// Keeps secrets in memory only: for tests and for runs that must leave nothing behind.
class MemoryCredentialStore final : public ICredentialStore {
 public:
  std::optional<std::string> Get(const std::string& key) override;
  bool Set(const std::string& key, const std::string& secret) override;
  bool Remove(const std::string& key) override;
  bool Contains(const std::string& key) override;
  std::size_t Count() const;

 private:
  mutable std::mutex mutex_;
  std::map<std::string, std::string> secrets_;
};

}  // namespace platform
