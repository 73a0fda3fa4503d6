/*
 * Stores each secret as a string under its key through SaveFile, passing the same encrypted
 * settings to every call. SaveFileError is turned into a logged warning and an empty or false
 * answer. Only Set replaces a file that cannot be read; Get and Remove never move it aside.
 */
#include "platform/services/EncryptedFileCredentialStore.h"

#include <stdexcept>

#include "platform/engine/Debug.h"

namespace platform {

EncryptedFileCredentialStore::EncryptedFileCredentialStore(SaveFileSettings settings) : settings_(std::move(settings)) {
  if (settings_.encryption != SaveEncryption::Aes)
    throw std::invalid_argument("a credential store file must be encrypted");
}

std::optional<std::string> EncryptedFileCredentialStore::Get(const std::string& key) {
  try {
    if (!SaveFile::KeyExists(key, settings_)) return std::nullopt;
    return SaveFile::Load<std::string>(key, settings_);
  } catch (const SaveFileError& e) {
    Debug::LogWarning(std::string("[EncryptedFileCredentialStore] Cannot read a credential: ") + e.what());
    return std::nullopt;
  }
}

bool EncryptedFileCredentialStore::SetAsideUnreadableFile(const std::exception& reason) {
  try {
    std::string backup = SaveFile::FullPath(settings_) + ".backup_" + SaveFile::BackupStamp();
    // The copy comes before the delete: if copying throws, the delete is not reached and the
    // original file stays in place.
    SaveFile::CopyFile(settings_, backup);
    SaveFile::DeleteFile(settings_);
    Debug::LogWarning("[EncryptedFileCredentialStore] Unreadable credential file moved to '" + backup +
                      "'. Reason: " + reason.what());
    return true;
  } catch (const std::exception& e) {
    Debug::LogError(std::string("[EncryptedFileCredentialStore] Cannot move the unreadable file aside: ") + e.what());
    return false;
  }
}

bool EncryptedFileCredentialStore::Set(const std::string& key, const std::string& secret) {
  // At most two tries. If the first save finds the file unreadable, the file is moved aside and
  // the second save starts without it. A second unreadable error, or a failed move, leaves the
  // loop for the warning below. Any other SaveFileError answers false at once, without a retry.
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      SaveFile::Save(key, secret, settings_);
      return true;
    } catch (const SaveFileUnreadableError& e) {
      if (attempt > 0 || !SetAsideUnreadableFile(e)) break;
    } catch (const SaveFileError& e) {
      Debug::LogWarning(std::string("[EncryptedFileCredentialStore] Cannot keep a credential: ") + e.what());
      return false;
    }
  }
  Debug::LogWarning("[EncryptedFileCredentialStore] Cannot keep a credential: the file cannot be decrypted");
  return false;
}

bool EncryptedFileCredentialStore::Remove(const std::string& key) {
  try {
    SaveFile::DeleteKey(key, settings_);
    return true;
  } catch (const SaveFileError& e) {
    Debug::LogWarning(std::string("[EncryptedFileCredentialStore] Cannot remove a credential: ") + e.what());
    return false;
  }
}

}  // namespace platform
