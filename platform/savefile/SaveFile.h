#pragma once
// A key-value save file: typed values (SaveValue.h) under text keys in one file, plain or encrypted.
//
// Encrypted files are AES-256-GCM with a key derived by PBKDF2-HMAC-SHA256 from the settings'
// password; every write draws a new random salt and nonce, which sit in the file's header with the
// iteration count. The header is authenticated with the contents, so a wrong password, a changed
// byte or a plain file read as encrypted fails as SaveFileUnreadableError ("cannot be decrypted").
//
// The plaintext (and a plain file as a whole) is a JSON object with one member per key:
//   {"volume": {"type": "float", "value": 0.5}, "name": {"type": "text", "value": null}, ...}
// A member whose type or value does not read fails for that key alone (SaveValueTypeError).
//
// Every write goes to a temporary file in the same folder, is flushed to disk and renamed over the
// file, so a crash leaves either the old file or the new one. A relative settings path is placed in
// the running context's Application::persistentDataPath(). Every operation may throw SaveFileError.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/savefile/SaveValue.h"

namespace platform {

enum class SaveEncryption : uint8_t { None = 0, Aes = 1 };

struct SaveFileSettings {
  // The file the package writes when it is given no settings; plain.
  static constexpr const char* kDefaultPath = "DefaultSaveFile.es3";

  std::string path = kDefaultPath;
  SaveEncryption encryption = SaveEncryption::None;
  std::string password;  // Aes only; never logged
  // Keep the decoded file in memory between operations (checked against the file on disk each time,
  // so a file changed by someone else is read again).
  bool autoCache = true;

  SaveFileSettings() = default;
  SaveFileSettings(std::string p, SaveEncryption e = SaveEncryption::None, std::string pw = {})
      : path(std::move(p)), encryption(e), password(std::move(pw)) {}
};

using SaveEntries = std::vector<std::pair<std::string, SaveValue>>;

class SaveFile {
 public:
  // PBKDF2 rounds of the files this build writes; a file carries its own count and is read with it.
  static constexpr uint32_t kPbkdf2Iterations = 10'000;

  // The settings used where none are given: this context's, made on first use.
  static SaveFileSettings& DefaultSettings();

  static std::string FullPath(const SaveFileSettings& settings);
  static bool FileExists(const SaveFileSettings& settings);

  static bool KeyExists(std::string_view key, const SaveFileSettings& settings);
  // SaveKeyNotFoundError when the file or the key is missing.
  static SaveValue LoadValue(std::string_view key, const SaveFileSettings& settings);
  static void StoreValue(std::string_view key, const SaveValue& value, const SaveFileSettings& settings);
  // Removing a key that is not there changes nothing and writes nothing.
  static void DeleteKey(std::string_view key, const SaveFileSettings& settings);
  static std::vector<std::string> Keys(const SaveFileSettings& settings);

  // The whole file at once, in file order (empty when there is no file).
  static SaveEntries LoadAll(const SaveFileSettings& settings);
  // Replaces the whole file with these entries (a later duplicate key wins).
  static void StoreAll(const SaveEntries& entries, const SaveFileSettings& settings);

  // Removes the file; no file is not an error.
  static void DeleteFile(const SaveFileSettings& settings);
  // Copies the file's bytes as they are to `destination` (written atomically, replacing it).
  static void CopyFile(const SaveFileSettings& settings, const std::string& destination);

  template <class T>
  static T Load(std::string_view key, const SaveFileSettings& settings) {
    SaveValue v = LoadValue(key, settings);
    try {
      return SaveCodec<T>::Decode(v);
    } catch (const SaveValueTypeError& e) {
      throw SaveValueTypeError("value of '" + std::string(key) + "': " + e.what());
    }
  }
  template <class T>
  static void Save(std::string_view key, const T& value, const SaveFileSettings& settings) {
    StoreValue(key, SaveCodec<T>::Encode(value), settings);
  }

  // The device's local time as "yyyyMMdd_HHmmss", for the names of backup copies.
  static std::string BackupStamp();

  // Drops every decoded file kept in memory (tests; a file changed behind our back is noticed anyway).
  static void ClearCache();
};

}  // namespace platform
