#pragma once
// The one front through which the client stores small settings under text keys. Every call goes to
// the handler chosen on first use: the encrypted one, so everything lands in the settings file of
// EncryptedStoreHelper under its key rules. Two more handlers exist (the engine's plain preference
// store, and one that keeps nothing); nothing installs them.
//
// Values are typed (SaveValue.h); records and lists need "platform/savefile/SaveCodecJson.h" where
// they are loaded or saved. A stored value of another type than the one asked for answers the
// default. Main thread only.
#include <optional>
#include <string>

#include "core/storage/EncryptedStoreHelper.h"
#include "platform/savefile/SaveValue.h"

class LocalPrefs {
 public:
  // The eight forms callers use are written once here over the four stored-value operations that
  // each handler provides.
  class ILocalPrefsHandler {
   public:
    virtual ~ILocalPrefsHandler() = default;

    void Save(const std::string& key, const platform::SaveValue& value) { SaveStored(key, value); }
    template <class T>
    void Save(const std::string& key, const T& value) {
      SaveStored(key, platform::SaveCodec<T>::Encode(value));
    }
    // The stored value as it is, or none.
    std::optional<platform::SaveValue> Load(const std::string& key) { return LoadStored(key, std::nullopt); }
    platform::SaveValue Load(const std::string& key, const platform::SaveValue& defaultValue);
    template <class T>
    T Load(const std::string& key) {
      return Load<T>(key, platform::ZeroValue<T>());
    }
    template <class T>
    T Load(const std::string& key, const T& defaultValue) {
      auto stored = LoadStored(key, platform::SaveCodec<T>::kKind);
      if (!stored) return AnswersDefault() ? defaultValue : platform::ZeroValue<T>();
      return EncryptedStoreHelper::DecodeOr<T>(key, *stored, defaultValue);
    }
    virtual bool KeyExists(const std::string& key) = 0;
    virtual void DeleteKey(const std::string& key) = 0;

   protected:
    virtual void SaveStored(const std::string& key, const platform::SaveValue& value) = 0;
    // The stored value, or none. `kind` is what the caller will read it as (none: as it is stored),
    // for stores that cannot tell a record's JSON text from a text.
    virtual std::optional<platform::SaveValue> LoadStored(const std::string& key,
                                                          std::optional<platform::SaveValueKind> kind) = 0;
    // Whether a load that finds nothing answers the caller's default (else the type's zero value).
    virtual bool AnswersDefault() const { return true; }
  };

  class LocalPrefsHandler_Encrypted final : public ILocalPrefsHandler {
   public:
    bool KeyExists(const std::string& key) override;
    void DeleteKey(const std::string& key) override;

   protected:
    void SaveStored(const std::string& key, const platform::SaveValue& value) override;
    std::optional<platform::SaveValue> LoadStored(const std::string& key,
                                                  std::optional<platform::SaveValueKind> kind) override;
  };

  // Over platform::PlayerPrefs: ints, floats and texts as themselves, anything else as its JSON text;
  // every save is flushed, a delete is not.
  class LocalPrefsHandler_PlainPref final : public ILocalPrefsHandler {
   public:
    bool KeyExists(const std::string& key) override;
    void DeleteKey(const std::string& key) override;

   protected:
    void SaveStored(const std::string& key, const platform::SaveValue& value) override;
    std::optional<platform::SaveValue> LoadStored(const std::string& key,
                                                  std::optional<platform::SaveValueKind> kind) override;
  };

  // Keeps nothing: every load answers the type's zero value, whatever the default.
  class LocalPrefsHandler_Null final : public ILocalPrefsHandler {
   public:
    bool KeyExists(const std::string&) override { return false; }
    void DeleteKey(const std::string&) override {}

   protected:
    void SaveStored(const std::string&, const platform::SaveValue&) override {}
    std::optional<platform::SaveValue> LoadStored(const std::string&, std::optional<platform::SaveValueKind>) override {
      return std::nullopt;
    }
    bool AnswersDefault() const override { return false; }
  };

  static void Save(const std::string& key, const platform::SaveValue& value) { handler().Save(key, value); }
  template <class T>
  static void Save(const std::string& key, const T& value) {
    handler().Save<T>(key, value);
  }
  static std::optional<platform::SaveValue> Load(const std::string& key) { return handler().Load(key); }
  static platform::SaveValue Load(const std::string& key, const platform::SaveValue& defaultValue) {
    return handler().Load(key, defaultValue);
  }
  template <class T>
  static T Load(const std::string& key) {
    return handler().Load<T>(key);
  }
  template <class T>
  static T Load(const std::string& key, const T& defaultValue) {
    return handler().Load<T>(key, defaultValue);
  }
  static platform::Str Load(const std::string& key, const char* defaultValue) {
    return Load<platform::Str>(key, platform::Str(defaultValue));
  }
  static bool KeyExists(const std::string& key) { return handler().KeyExists(key); }
  static void DeleteKey(const std::string& key) { handler().DeleteKey(key); }

 private:
  static ILocalPrefsHandler& handler();
};
