#include "core/storage/LocalPrefs.h"

#include <climits>

#include "platform/savefile/PlayerPrefs.h"

using platform::PlayerPrefs;
using platform::SaveValue;
using platform::SaveValueKind;

namespace {

// The zero value of a kind, for the untyped load of the handler that keeps nothing.
SaveValue ZeroOf(SaveValueKind kind) {
  switch (kind) {
    case SaveValueKind::Bool: return SaveValue::Bool(false);
    case SaveValueKind::Int: return SaveValue::Int(0);
    case SaveValueKind::Float: return SaveValue::Float(0);
    case SaveValueKind::Text: return SaveValue::Text(platform::Str::Null());
    case SaveValueKind::Json: return SaveValue::Json("null");
  }
  return SaveValue::Json("null");
}

}  // namespace

// ---- encrypted ----

void LocalPrefs::LocalPrefsHandler_Encrypted::SaveStored(const std::string& key, const SaveValue& value) {
  EncryptedStoreHelper::SaveStoredValue(key, value);
}
std::optional<SaveValue> LocalPrefs::LocalPrefsHandler_Encrypted::LoadStored(const std::string& key,
                                                                             std::optional<SaveValueKind>) {
  return EncryptedStoreHelper::LoadStoredValue(key);
}
bool LocalPrefs::LocalPrefsHandler_Encrypted::KeyExists(const std::string& key) {
  return EncryptedStoreHelper::KeyExists(key);
}
void LocalPrefs::LocalPrefsHandler_Encrypted::DeleteKey(const std::string& key) {
  EncryptedStoreHelper::DeleteKey(key);
}

// ---- plain preference store ----

void LocalPrefs::LocalPrefsHandler_PlainPref::SaveStored(const std::string& key, const SaveValue& value) {
  if (value.kind == SaveValueKind::Int && value.integer >= INT32_MIN && value.integer <= INT32_MAX)
    PlayerPrefs::SetInt(key, static_cast<int32_t>(value.integer));
  else if (value.kind == SaveValueKind::Float)
    PlayerPrefs::SetFloat(key, static_cast<float>(value.number));
  else if (value.kind == SaveValueKind::Text)
    PlayerPrefs::SetString(key, value.text.str());
  else
    PlayerPrefs::SetString(key, platform::SaveValueToJsonText(value));
  PlayerPrefs::Save();
}

std::optional<SaveValue> LocalPrefs::LocalPrefsHandler_PlainPref::LoadStored(const std::string& key,
                                                                             std::optional<SaveValueKind> kind) {
  if (!PlayerPrefs::HasKey(key)) return std::nullopt;
  const SaveValueKind want = kind.value_or(SaveValueKind::Text);
  switch (want) {
    case SaveValueKind::Int: return SaveValue::Int(PlayerPrefs::GetInt(key));
    case SaveValueKind::Float: return SaveValue::Float(PlayerPrefs::GetFloat(key));
    case SaveValueKind::Text: return SaveValue::Text(platform::Str(PlayerPrefs::GetString(key)));
    case SaveValueKind::Bool:
    case SaveValueKind::Json:
      // The store keeps such values as their JSON text.
      if (auto v = platform::SaveValueFromJsonText(PlayerPrefs::GetString(key), want)) return v;
      return SaveValue::Text(platform::Str(PlayerPrefs::GetString(key)));
  }
  return std::nullopt;
}

bool LocalPrefs::LocalPrefsHandler_PlainPref::KeyExists(const std::string& key) { return PlayerPrefs::HasKey(key); }
void LocalPrefs::LocalPrefsHandler_PlainPref::DeleteKey(const std::string& key) { PlayerPrefs::DeleteKey(key); }

// ---- facade ----

LocalPrefs::ILocalPrefsHandler& LocalPrefs::handler() {
  static LocalPrefsHandler_Encrypted encrypted;
  return encrypted;
}

SaveValue LocalPrefs::ILocalPrefsHandler::Load(const std::string& key, const SaveValue& defaultValue) {
  auto stored = LoadStored(key, defaultValue.kind);
  if (stored) return *stored;
  return AnswersDefault() ? defaultValue : ZeroOf(defaultValue.kind);
}
