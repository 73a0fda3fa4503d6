/*
 * Loads, saves and deletes values in an encrypted file, with the plain default file as an older
 * source. These operations first fetch the context's settings, which also runs the start-up hook,
 * and then work on the suffixed key. A load turns to the plain key when the encrypted file gives
 * no value, and a save or move deletes the plain copy only after the encrypted write succeeded. An
 * unreadable encrypted file is set aside and reset as a whole, while other errors concern just the
 * key in hand.
 */
#include "core/storage/EncryptedStoreHelper.h"

#include <clocale>
#include <cwctype>
#include <filesystem>

#include "core/utils/Utf8.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/savefile/DeploymentSettings.h"

using platform::SaveFile;
using platform::SaveFileSettings;
using platform::SaveValue;

namespace {

// Held per engine context, so contexts in one process each run their own hook and choose their own
// file name. The settings stay unset until first use, when the command line and the password are
// read.
struct HelperState {
  bool started = false;
  std::optional<SaveFileSettings> settings;
};

HelperState& State() {
  static const platform::ContextLocal<HelperState> slot;
  return slot.Get();
}

// Does not depend on the C locale, as tolower would; bytes outside A to Z, including parts of
// UTF-8 sequences, pass unchanged.
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

bool StartsWithIgnoreCase(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && EqualsIgnoreCase(s.substr(0, prefix.size()), prefix);
}

// Letters and digits of every script, by the C library's Unicode tables.
bool IsLetterOrDigit(char32_t cp) {
  if (cp < 0x80) return (cp >= '0' && cp <= '9') || (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z');
  // Created once per process. If the locale is not available the pointer stays null, and letters
  // and digits beyond ASCII are then all rejected.
  static locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
  return utf8 && iswalnum_l(static_cast<wint_t>(cp), utf8);
}

const std::vector<std::string>& Args() { return platform::Engine::Current().environment().GetCommandLineArgs(); }

}  // namespace

std::string EncryptedStoreHelper::ENCRYPTION_PASSWORD() {
  return platform::DeploymentSetting(kPasswordSetting).value_or(std::string());
}

void EncryptedStoreHelper::DisableDefaultFileAutoCache() { SaveFile::DefaultSettings().autoCache = false; }

void EncryptedStoreHelper::RunStartupHook() {
  HelperState& s = State();
  if (s.started) return;
  s.started = true;
  DisableDefaultFileAutoCache();
}

bool EncryptedStoreHelper::IsHeadlessE2E() {
  for (const auto& a : Args())
    if (EqualsIgnoreCase(a, "-e2eAutoLogin") || EqualsIgnoreCase(a, "-e2eAutoLogin=true")) return true;
  return false;
}

// The result becomes part of a file name, so separators, dots and spaces are dropped. For example
// -username="qa/bot.1" gives qabot1 and the settings file SaveFile_qabot1.es3. The first
// -username= argument decides, even when nothing of it remains.
std::string EncryptedStoreHelper::GetHeadlessIdentity() {
  if (!IsHeadlessE2E()) return {};
  constexpr std::string_view prefix = "-username=";
  for (const auto& a : Args()) {
    if (!StartsWithIgnoreCase(a, prefix)) continue;
    std::string_view raw(a);
    raw.remove_prefix(prefix.size());
    while (!raw.empty() && raw.front() == '"') raw.remove_prefix(1);
    while (!raw.empty() && raw.back() == '"') raw.remove_suffix(1);
    std::string out;
    std::size_t pos = 0;
    while (pos < raw.size()) {
      std::size_t start = pos;
      char32_t cp = KDR::Utf8::Next(raw, pos);
      // The original bytes are copied rather than encoded again. Malformed input that decodes to
      // the replacement character is left out.
      if (cp == U'_' || cp == U'-' || (cp != KDR::Utf8::kReplacement && IsLetterOrDigit(cp)))
        out.append(raw.substr(start, pos - start));
    }
    return out;
  }
  return {};
}

// The file name and password are fixed by the first call in a context; later changes to either
// have no effect there. The optional is filled once and not reset, so callers may hold the
// returned reference while they work.
const SaveFileSettings& EncryptedStoreHelper::EncryptedSettings() {
  RunStartupHook();
  HelperState& s = State();
  if (!s.settings) {
    std::string identity = GetHeadlessIdentity();
    std::string name = identity.empty() ? "SaveFile.es3" : "SaveFile_" + identity + ".es3";
    std::string password = ENCRYPTION_PASSWORD();
    // Only logged, not thrown: the settings object is still made. Since it is kept, the message
    // appears once per context.
    if (password.empty())
      platform::Debug::LogError(std::string("[EncryptedStoreHelper] ") + kPasswordSetting +
                                " is not configured; local settings cannot be stored");
    s.settings.emplace(name, platform::SaveEncryption::Aes, std::move(password));
  }
  return *s.settings;
}

// Applying this twice changes nothing: "volume" gives "volume_v2", and so does "volume_v2". The
// two spellings therefore name the same encrypted entry.
std::string EncryptedStoreHelper::GetEncryptedKey(std::string_view originalKey) {
  if (originalKey.size() >= KEY_SUFFIX.size() &&
      originalKey.substr(originalKey.size() - KEY_SUFFIX.size()) == KEY_SUFFIX)
    return std::string(originalKey);
  return std::string(originalKey) + std::string(KEY_SUFFIX);
}

// Null settings mean the plain default file. An error while looking counts as absent, so callers
// go on to their fallback instead of failing.
bool EncryptedStoreHelper::SafeKeyExists(const std::string& key, const SaveFileSettings* settings) {
  try {
    return SaveFile::KeyExists(key, settings ? *settings : SaveFile::DefaultSettings());
  } catch (...) {
    return false;
  }
}

// Best effort: errors are swallowed because, after a save or a move, the encrypted value is read
// first and a leftover plain copy is merely stale.
void EncryptedStoreHelper::SafeDeletePlainKey(const std::string& key, const SaveFileSettings* settings) {
  if (!settings && IsHeadlessE2E()) return;
  try {
    const SaveFileSettings& s = settings ? *settings : SaveFile::DefaultSettings();
    if (SaveFile::KeyExists(key, s)) SaveFile::DeleteKey(key, s);
  } catch (...) {}
}

// True means the file has been deleted and the caller may write again. The path is known only when
// settings are given; without a path, or without a file there, no backup is made.
bool EncryptedStoreHelper::TryRecoverLegacyFile(const SaveFileSettings* settings, const std::exception& ex) {
  try {
    std::string path = settings ? SaveFile::FullPath(*settings) : std::string();
    bool copied = false;
    if (!path.empty() && std::filesystem::exists(path)) {
      std::string backup = path + ".backup_plain_" + SaveFile::BackupStamp();
      // The copy must come before the deletion: if it throws, the catch below answers false and
      // the original file stays in place.
      SaveFile::CopyFile(*settings, backup);
      copied = true;
      platform::Debug::LogWarning("[EncryptedStoreHelper] Legacy Cask file detected, backed up to '" + backup +
                                  "'. Reason: " + ex.what());
    }
    SaveFile::DeleteFile(settings ? *settings : SaveFile::DefaultSettings());
    if (!copied)
      platform::Debug::LogWarning(
          std::string(
              "[EncryptedStoreHelper] Legacy Cask file detected. Deleted old file (no path available). Reason: ") +
          ex.what());
    return true;
  } catch (const std::exception& e) {
    platform::Debug::LogError(std::string("[EncryptedStoreHelper] Failed to recover Cask file: ") + e.what());
    return false;
  }
}

void EncryptedStoreHelper::WarnWrongType(const std::string& key, const std::exception& e) {
  platform::Debug::LogWarning("[EncryptedStoreHelper] '" + GetEncryptedKey(key) +
                              "' holds another type; answering the default. " + e.what());
}

bool EncryptedStoreHelper::KeyExists(const std::string& key) {
  const SaveFileSettings& enc = EncryptedSettings();
  if (SafeKeyExists(GetEncryptedKey(key), &enc)) return true;
  if (IsHeadlessE2E()) return false;
  return SafeKeyExists(key, nullptr);
}

// Both copies have to go, or the next load would move the plain one back into the encrypted file.
void EncryptedStoreHelper::DeleteKey(const std::string& key) {
  const SaveFileSettings& enc = EncryptedSettings();
  std::string stored = GetEncryptedKey(key);
  if (SafeKeyExists(stored, &enc)) SaveFile::DeleteKey(stored, enc);
  SafeDeletePlainKey(key, nullptr);
}

std::optional<SaveValue> EncryptedStoreHelper::LoadStoredValue(const std::string& key) {
  const SaveFileSettings& enc = EncryptedSettings();
  std::string stored = GetEncryptedKey(key);
  if (SafeKeyExists(stored, &enc)) {
    try {
      return SaveFile::LoadValue(stored, enc);
    } catch (const platform::SaveFileUnreadableError& e) {
      // There is no return here on purpose of the fallback: with or without a successful reset,
      // the plain key may still supply the value.
      TryRecoverLegacyFile(&enc, e);
    } catch (const std::exception& e) {
      // One bad value (another type, a damaged entry) costs that key only.
      WarnWrongType(key, e);
      return std::nullopt;
    }
  }
  if (IsHeadlessE2E() || !SafeKeyExists(key, nullptr)) return std::nullopt;

  SaveValue legacy;
  try {
    legacy = SaveFile::LoadValue(key, SaveFile::DefaultSettings());
  } catch (const std::exception& e) {
    // The plain file's trouble is not the encrypted file's: nothing to recover there.
    platform::Debug::LogWarning("[EncryptedStoreHelper] Legacy key '" + key + "' cannot be read: " + e.what());
    return std::nullopt;
  }
  try {
    // Written before the plain copy is deleted. If the write fails, this load answers none, but
    // the value stays under its plain key and the next load tries the move again.
    SaveFile::StoreValue(stored, legacy, enc);
  } catch (const platform::SaveFileUnreadableError& e) {
    TryRecoverLegacyFile(&enc, e);
    return std::nullopt;
  } catch (const std::exception& e) {
    platform::Debug::LogWarning("[EncryptedStoreHelper] Legacy key '" + key + "' cannot be moved: " + e.what());
    return std::nullopt;
  }
  SafeDeletePlainKey(key, nullptr);
  return legacy;
}

void EncryptedStoreHelper::SaveStoredValue(const std::string& key, const SaveValue& value) {
  const SaveFileSettings& enc = EncryptedSettings();
  std::string stored = GetEncryptedKey(key);
  auto fail = [&](const std::exception& e) {
    platform::Debug::LogError("[EncryptedStoreHelper] SaveEncrypted failed for '" + stored + "': " + e.what());
  };
  try {
    SaveFile::StoreValue(stored, value, enc);
  } catch (const platform::SaveFileUnreadableError& e) {
    // Only a successful reset earns a second attempt, and there is just one. The reset removes the
    // file's other keys as well; they remain only in the backup, if one was made.
    if (!TryRecoverLegacyFile(&enc, e)) {
      fail(e);
      throw;
    }
    platform::Debug::LogWarning("[EncryptedStoreHelper] Retrying save for '" + stored + "' after resetting file.");
    try {
      SaveFile::StoreValue(stored, value, enc);
    } catch (const std::exception& again) {
      fail(again);
      throw;
    }
  } catch (const std::exception& e) {
    fail(e);
    throw;
  }
  SafeDeletePlainKey(key, nullptr);
}
