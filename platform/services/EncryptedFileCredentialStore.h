#pragma once
// A credential store in an encrypted save file of its own (never the settings file): the stand-in
// for the operating system's key store on platforms without one.
//
// A file that cannot be decrypted (another password, damage) answers nothing; the first Set moves
// it aside to "<file>.backup_<yyyyMMdd_HHmmss>" and starts a new one, so a lost key costs the
// remembered passwords, not the ability to remember new ones.
#include "platform/savefile/SaveFile.h"
#include "platform/services/CredentialStore.h"

namespace platform {

class EncryptedFileCredentialStore final : public ICredentialStore {
 public:
  // std::invalid_argument unless the settings encrypt (secrets are never kept in a plain file).
  explicit EncryptedFileCredentialStore(SaveFileSettings settings);

  std::optional<std::string> Get(const std::string& key) override;
  bool Set(const std::string& key, const std::string& secret) override;
  bool Remove(const std::string& key) override;

  const SaveFileSettings& settings() const { return settings_; }

 private:
  bool SetAsideUnreadableFile(const std::exception& reason);

  SaveFileSettings settings_;
};

}  // namespace platform
