#pragma once
// The client's one loader of named assets: sprites, scene-object templates, audio clips and the
// lifetime components of pooled templates. Each kind has a map from a name to an address in the
// addressable store, tried first, and an older map from a name to an asset held directly. A name
// found in the address map never falls back to the direct map.
//
// Assets loaded from addresses live in one table by address. A plain lookup (LoadSprite, Load<T>)
// pins its entry for the manager's life; AcquireSprite hands out a lease, and a sprite whose last
// lease ends goes back to the store unless something pinned it.
//
//   std::unique_ptr<SpriteLease> lease = AssetManager::instance()->AcquireSprite("Gold");
//   if (lease) image->SetSprite(lease->Asset());   // lease->Dispose() (or its end) releases it
//
// One per engine context, kept across scene loads; a second one destroys its own scene object.
// Loads block the main thread until the store completes them.
#include <concepts>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "data/model/KDRDictionary.h"
#include "platform/engine/ContextLocal.h"
#include "platform/engine/GameObject.h"
#include "platform/media/AddressableStore.h"
#include "platform/media/AudioClip.h"
#include "platform/media/Sprite.h"

// One asset loaded from an address, shared by everything that asked for it.
struct LoadedAsset {
  platform::AssetHandle Handle;
  int32_t Leases = 0;
  bool Pinned = false;  // once set it stays set
};

// A sprite handed to a caller; disposing it (or its end) gives it back. A second dispose does nothing.
class SpriteLease {
 public:
  SpriteLease(platform::SpriteRef asset, std::function<void()> release)
      : asset_(std::move(asset)), release_(std::move(release)) {}
  ~SpriteLease() { Dispose(); }
  SpriteLease(const SpriteLease&) = delete;
  SpriteLease& operator=(const SpriteLease&) = delete;

  const platform::SpriteRef& Asset() const { return asset_; }
  void Dispose() {
    auto release = std::move(release_);
    release_ = nullptr;
    asset_ = nullptr;
    if (release) release();
  }

 private:
  platform::SpriteRef asset_;
  std::function<void()> release_;
};

namespace assets_detail {
template <class T>
struct Value {
  using type = T*;  // a lifetime component of a template
};
template <>
struct Value<platform::Sprite> {
  using type = platform::SpriteRef;
};
template <>
struct Value<platform::AudioClip> {
  using type = platform::AudioClipRef;
};
template <>
struct Value<platform::GameObject> {
  using type = platform::GameObject*;
};
}  // namespace assets_detail

// The kinds Load<T> and Find<T> serve: sprites, templates, audio clips and components on templates.
template <class T>
concept LoadableAsset = std::same_as<T, platform::Sprite> || std::same_as<T, platform::AudioClip> ||
    std::same_as<T, platform::GameObject> || std::derived_from<T, platform::Component>;

class AssetManager : public platform::Component, public platform::SingleInstance<AssetManager> {
 public:
  template <class T>
  using ValueOf = typename assets_detail::Value<T>::type;

  // The resource that holds the authored address tables of the built-in client.
  static constexpr const char* kAddressTablesResource = "Addressables/AssetAddresses";
  // The tables of the pictures and sounds the build makes (scripts/make-pictures, make-sounds).
  static constexpr const char* kMadeAddressTablesResources[] = {"Addressables/GeneratedAssetAddresses",
                                                                "Addressables/GeneratedAudioAddresses"};

  // The running context's manager, or null.
  static AssetManager* instance() { return Instance(); }

  // ---- authored with the component
  KDRDictionary<platform::SpriteRef> sprites;
  KDRDictionary<platform::Ref<platform::GameObject>> templates;
  KDRDictionary<platform::AudioClipRef> audioClips;
  KDRDictionary<platform::Ref<platform::Component>> templateLifeTimes;
  KDRDictionary<std::string> spriteAddresses, templateAddresses, audioAddresses, lifetimeAddresses;

  // Fills the four address maps from JSON {"sprites": {name: address}, "templates": {...},
  // "audio": {...}, "lifetimes": {...}} (members that are not texts are skipped); false when the
  // text is not such an object. With `keepExisting` a name already held keeps its address.
  bool LoadAddressTables(std::string_view json, bool keepExisting = false);
  // The authored tables, then those of the made pictures and sounds (where present) for the names
  // the authored ones leave out; false when the authored tables do not read.
  bool LoadAddressTablesFromResources();

  // ---- look-ups
  // A lease on the sprite named `name`, or null.
  std::unique_ptr<SpriteLease> AcquireSprite(const std::string& name);
  // Calls back at once with the sprite when found; no call on a miss. Pins what it loads.
  void LoadSprite(const std::string& name, const std::function<void(const platform::SpriteRef&)>& callback);
  void LoadSpriteWithOutDefault(const std::string& name,
                                const std::function<void(const platform::SpriteRef&)>& callback) {
    LoadSprite(name, callback);
  }
  // A one-step routine on the manager: looks the asset up, calls back when found, waits a frame.
  template <LoadableAsset T>
  void Load(const std::string& name, std::function<void(ValueOf<T>)> callback) {
    StartCoroutine(LoadRoutine([this, name, callback = std::move(callback)] {
      if (auto value = Find<T>(name); value && callback) callback(value);
    }));
  }
  // The asset named `name` through the maps of its kind, or null. Pins what it loads.
  template <LoadableAsset T>
  ValueOf<T> Find(const std::string& name) {
    if constexpr (std::is_same_v<T, platform::Sprite>) {
      return GetNamed(platform::AssetKind::Sprite, name, spriteAddresses).sprite;
    } else if constexpr (std::is_same_v<T, platform::AudioClip>) {
      return GetNamed(platform::AssetKind::AudioClip, name, audioAddresses).audioClip;
    } else if constexpr (std::is_same_v<T, platform::GameObject>) {
      return GetNamed(platform::AssetKind::Template, name, templateAddresses).templateObject.get();
    } else {
      auto found = GetNamed(platform::AssetKind::Template, name, lifetimeAddresses, true);
      if (found.component) return dynamic_cast<T*>(found.component.get());
      return found.templateObject ? found.templateObject->template GetComponent<T>() : nullptr;
    }
  }
  // Every sprite of the built-in sheet at `path` (absent entries stay null), cached for the
  // manager's life; null for an empty path or when there is no such sheet.
  std::shared_ptr<const std::vector<platform::SpriteRef>> GetCharacterSprites(const std::string& path);

  int LoadedAddressCount() const { return static_cast<int>(loaded.size()); }
  // The entry of an address (tests and diagnostics); null when it is not loaded.
  std::shared_ptr<const LoadedAsset> LoadedEntry(const std::string& address) const;
  bool ShuttingDown() const { return shuttingDown; }

 protected:
  void Awake() override;
  void OnDestroy() override;
  void OnApplicationQuit() override { shuttingDown = true; }

 private:
  struct Named {
    platform::SpriteRef sprite;
    platform::AudioClipRef audioClip;
    platform::Ref<platform::GameObject> templateObject;
    platform::Ref<platform::Component> component;
  };

  static platform::Routine LoadRoutine(std::function<void()> step);
  std::shared_ptr<LoadedAsset> GetAddress(platform::AssetKind kind, const std::string& address);
  Named GetNamed(platform::AssetKind kind, const std::string& name, const KDRDictionary<std::string>& addresses,
                 bool lifetime = false);
  Named Direct(platform::AssetKind kind, const std::string& name, bool lifetime) const;
  void ReleaseLease(const std::string& address, const std::shared_ptr<LoadedAsset>& entry);

  std::map<std::string, std::shared_ptr<const std::vector<platform::SpriteRef>>> characterSprites;
  std::map<std::string, std::shared_ptr<LoadedAsset>> loaded;
  bool shuttingDown = false;
};
