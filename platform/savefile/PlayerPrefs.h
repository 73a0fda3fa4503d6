#pragma once
// The engine's plain preference store: one int, float or text per key, kept in memory and written
// to the plain file "PlayerPrefs.json" in the persistent data folder by Save(). One store per engine
// context, read from its file on first use.
#include <cstdint>
#include <string>

namespace platform {

class PlayerPrefs {
 public:
  static constexpr const char* kFileName = "PlayerPrefs.json";

  static void SetInt(const std::string& key, int32_t value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);
  // The stored value, or `defaultValue` when the key is absent or holds another kind.
  static int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
  static float GetFloat(const std::string& key, float defaultValue = 0);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  // Writes the store to its file; throws SaveFileError when it cannot.
  static void Save();
  // Forgets what is in memory, so the next use reads the file again (tests: a restart).
  static void Reload();
};

}  // namespace platform
