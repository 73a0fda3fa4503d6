#pragma once
// The game's local settings: typed values under text keys in one encrypted save file.
//
// - Every key K is stored as K + "_v2" (a key already ending in "_v2" is stored as it is).
// - A key found only as a legacy plain key (K itself, in the plain default file of the save-file
//   layer) is moved into the encrypted file on its first read, and the plain copy deleted.
// - A file that cannot be read or decrypted is copied aside and deleted, so the game starts over
//   with defaults instead of failing. A value of another type than the one asked for is not such a
//   failure: that key alone answers the caller's default and the file stays as it is.
// - A headless end-to-end run ("-e2eAutoLogin" with "-username=<user>") gets the file
//   "SaveFile_<user>.es3" of its own and never reads or deletes legacy plain keys.
//
// The file's password is the deployment setting ENCRYPTION_PASSWORD (platform/savefile/
// DeploymentSettings.h). Everything runs on the main thread of the running engine context; the
// settings object is made on first use in each context and kept for its life.
//
// Records, lists and other JSON values need "platform/savefile/SaveCodecJson.h" where they are
// loaded or saved (a .cpp file).
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "platform/savefile/SaveFile.h"
#include "platform/savefile/SaveValue.h"

class EncryptedStoreHelper {
 public:
  static constexpr std::string_view KEY_SUFFIX = "_v2";
  static constexpr std::string_view LOCAL_EDITOR_SAVE_FILE = "LocalEditorSaveFile.es3";
  static constexpr const char* kPasswordSetting = "ENCRYPTION_PASSWORD";

  // The file's password: the deployment setting "ENCRYPTION_PASSWORD"; empty when none is configured
  // (the file then cannot be used: loads answer defaults, saves fail).
  static std::string ENCRYPTION_PASSWORD();
  static const platform::SaveFileSettings& EncryptedSettings();

  template <class T>
  static T LoadEncrypted(const std::string& key) {
    return LoadEncrypted<T>(key, platform::ZeroValue<T>());
  }
  template <class T>
  static T LoadEncrypted(const std::string& key, const T& defaultValue) {
    auto stored = LoadStoredValue(key);
    if (!stored) return defaultValue;
    return DecodeOr<T>(key, *stored, defaultValue);
  }
  // Throws the save-file layer's error when the value cannot be stored even after a recovery.
  template <class T>
  static void SaveEncrypted(const std::string& key, const T& value) {
    SaveStoredValue(key, platform::SaveCodec<T>::Encode(value));
  }
  static bool KeyExists(const std::string& key);
  // The stored key is deleted, then the legacy plain key; a failure on the first reaches the caller.
  static void DeleteKey(const std::string& key);

  // The untyped forms behind the typed ones: the stored value as it is, or none.
  static std::optional<platform::SaveValue> LoadStoredValue(const std::string& key);
  static void SaveStoredValue(const std::string& key, const platform::SaveValue& value);

  // `stored` read as T; on another type the warning line and `fallback`.
  template <class T>
  static T DecodeOr(const std::string& key, const platform::SaveValue& stored, const T& fallback) {
    try {
      return platform::SaveCodec<T>::Decode(stored);
    } catch (const platform::SaveValueTypeError& e) {
      WarnWrongType(key, e);
      return fallback;
    }
  }

  static std::string GetEncryptedKey(std::string_view originalKey);
  static bool IsHeadlessE2E();
  // The test user of a headless run, reduced to letters, digits, '_' and '-'; empty otherwise.
  static std::string GetHeadlessIdentity();
  // Start-up hook: the plain default file is read from disk every time. Runs once per engine
  // context before its first settings access.
  static void DisableDefaultFileAutoCache();

 private:
  static bool SafeKeyExists(const std::string& key, const platform::SaveFileSettings* settings);
  static void SafeDeletePlainKey(const std::string& key, const platform::SaveFileSettings* settings);
  static bool TryRecoverLegacyFile(const platform::SaveFileSettings* settings, const std::exception& ex);
  static bool IsLocalEditorSettingsRequired() { return false; }
  static void WarnWrongType(const std::string& key, const std::exception& e);
  static void RunStartupHook();
};
