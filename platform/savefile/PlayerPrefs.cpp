/*
 * Keeps typed values in a map, one map per engine context, and exchanges them with a save file.
 * Getters and setters reach the map through Current, which loads it on first access. Changes stay
 * in memory until Save hands over the whole map.
 */
#include "platform/savefile/PlayerPrefs.h"

#include <map>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/savefile/SaveFile.h"

namespace platform {

namespace {

struct Store {
  bool loaded = false;
  std::map<std::string, SaveValue> values;
};

SaveFileSettings FileSettings() {
  SaveFileSettings s(PlayerPrefs::kFileName);
  s.autoCache = false;  // the store is its own cache
  return s;
}

Store& Raw() {
  static const ContextLocal<Store> slot;
  return slot.Get();
}

Store& Current() {
  Store& store = Raw();
  if (!store.loaded) {
    // Set before the read, so a file that fails to load is not tried again at each access; Reload
    // clears it.
    store.loaded = true;
    try {
      for (auto& [key, value] : SaveFile::LoadAll(FileSettings()))
        if (value.kind == SaveValueKind::Int || value.kind == SaveValueKind::Float || value.kind == SaveValueKind::Text)
          store.values[key] = std::move(value);
    } catch (const SaveFileError& e) {
      Debug::LogWarning(std::string("[PlayerPrefs] Starting with empty preferences: ") + e.what());
      // Drops entries copied before the failure, so the store is never half loaded.
      store.values.clear();
    }
  }
  return store;
}

// Null for an absent key and for another kind alike, so getters need one test. The pointer leads
// into the map and ends with its entry.
const SaveValue* Find(const std::string& key, SaveValueKind kind) {
  auto& values = Current().values;
  auto it = values.find(key);
  return it != values.end() && it->second.kind == kind ? &it->second : nullptr;
}

}  // namespace

void PlayerPrefs::SetInt(const std::string& key, int32_t value) { Current().values[key] = SaveValue::Int(value); }
void PlayerPrefs::SetFloat(const std::string& key, float value) {
  Current().values[key] = SaveValue::Float(SaveFloatToDouble(value));
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
  Current().values[key] = SaveValue::Text(Str(value));
}

int32_t PlayerPrefs::GetInt(const std::string& key, int32_t defaultValue) {
  const SaveValue* v = Find(key, SaveValueKind::Int);
  // A stored integer may be wider than 32 bits; 2147483648 gives the default instead of a wrapped
  // value.
  if (!v || v->integer < INT32_MIN || v->integer > INT32_MAX) return defaultValue;
  return static_cast<int32_t>(v->integer);
}
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
  const SaveValue* v = Find(key, SaveValueKind::Float);
  return v ? static_cast<float>(v->number) : defaultValue;
}
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  const SaveValue* v = Find(key, SaveValueKind::Text);
  return v ? v->text.str() : defaultValue;
}

// Ignores the kind, so this can be true for a key whose GetInt still answers the default.
bool PlayerPrefs::HasKey(const std::string& key) { return Current().values.count(key) != 0; }
void PlayerPrefs::DeleteKey(const std::string& key) { Current().values.erase(key); }
void PlayerPrefs::DeleteAll() { Current().values.clear(); }

void PlayerPrefs::Save() {
  SaveEntries entries;
  for (const auto& [key, value] : Current().values) entries.emplace_back(key, value);
  SaveFile::StoreAll(entries, FileSettings());
}

void PlayerPrefs::Reload() {
  // Raw rather than Current, which would read the file just to forget it. Unsaved changes are
  // lost.
  Store& store = Raw();
  store.loaded = false;
  store.values.clear();
}

}  // namespace platform
