/*
 * Resolves asset names to addresses, loads them through the addressable store and keeps the
 * results in one table shared by all kinds. GetNamed and AcquireSprite both go through GetAddress,
 * but the first pins the entry while the second counts a lease that ReleaseLease later takes back.
 * Names without an address are served from the directly held maps, which involve no handle and no
 * counting. The address tables must therefore be filled before names that depend on them are
 * looked up.
 */
#include "ui/assets/AssetManager.h"

#include "platform/engine/Debug.h"
#include "platform/media/Resources.h"
#include "platform/records/Json.h"

using platform::AssetKind;

void AssetManager::Awake() {
  if (AssetManager* existing = Instance(); existing && existing != this) {
    // A duplicate leaves before registering itself, so the first manager stays the instance.
    platform::Destroy(&gameObject());
    return;
  }
  SetInstance(this);
  platform::DontDestroyOnLoad(&gameObject());
}

void AssetManager::OnDestroy() {
  // Set before anything is released, so that GetAddress refuses to load new entries during the
  // teardown.
  shuttingDown = true;
  platform::IAddressableStore& store = platform::AddressableStore::Instance();
  // The table is emptied before the releases: a lease that ends from here on finds no entry in
  // ReleaseLease and cannot release the same handle twice.
  auto entries = std::move(loaded);
  loaded.clear();
  for (auto& [address, entry] : entries)
    if (entry->Handle.IsValid()) store.Release(entry->Handle);
  characterSprites.clear();
  ClearInstanceIf(this);
}

bool AssetManager::LoadAddressTables(std::string_view text, bool keepExisting) {
  platform::Json j;
  try {
    j = platform::ParseJson(text);
  } catch (const std::exception& e) {
    platform::Debug::LogError(std::string("[AssetManager] the address tables do not read: ") + e.what());
    return false;
  }
  if (!j.is_object()) return false;
  auto fill = [&](const char* member, KDRDictionary<std::string>& map) {
    auto it = j.find(member);
    // A missing or unsuitable member leaves its map untouched. Present ones are merged in, so
    // names the text does not mention keep their addresses.
    if (it == j.end() || !it->is_object()) return;
    for (auto& [name, address] : it->items()) {
      if (!address.is_string()) continue;
      // emplace does nothing for a name already held: with "Gold" mapped to a, a later "Gold" to b
      // leaves a. The other branch would make it b.
      if (keepExisting)
        map.emplace(name, address.get<std::string>());
      else
        map[name] = address.get<std::string>();
    }
  };
  fill("sprites", spriteAddresses);
  fill("templates", templateAddresses);
  fill("audio", audioAddresses);
  fill("lifetimes", lifetimeAddresses);
  return true;
}

bool AssetManager::LoadAddressTablesFromResources() {
  auto text = platform::Resources::LoadText(kAddressTablesResource);
  if (!text || !LoadAddressTables(*text)) return false;
  // The order sets the precedence: authored names win over made ones, and the first made table
  // wins over the second. A made table that is absent or unreadable does not change the result.
  for (const char* made : kMadeAddressTablesResources)
    if (auto more = platform::Resources::LoadText(made)) LoadAddressTables(*more, true);
  return true;
}

// `step` is taken by value so that the coroutine's frame owns it; a reference could outlive the
// caller's temporary.
platform::Routine AssetManager::LoadRoutine(std::function<void()> step) {
  step();
  co_yield nullptr;
}

std::shared_ptr<LoadedAsset> AssetManager::GetAddress(AssetKind kind, const std::string& address) {
  if (shuttingDown || address.empty()) return nullptr;
  // The key is the address alone, so a hit is returned whatever `kind` was asked for, and callers
  // must check that the value they want is there.
  if (auto it = loaded.find(address); it != loaded.end()) {
    if (it->second->Handle.IsValid()) return it->second;
    loaded.erase(it);  // the caller gets no reload in the same call
    return nullptr;
  }
  platform::IAddressableStore& store = platform::AddressableStore::Instance();
  platform::AssetHandle handle = store.LoadAssetAsync(kind, address);
  try {
    store.WaitForCompletion(handle);
    // Only a load that succeeded with a value of this kind enters the table. Otherwise the handle
    // is released and nothing is remembered, so the next call tries again.
    if (handle.Status() == platform::AsyncOperationStatus::Succeeded && handle.Result().HasValue(kind)) {
      auto entry = std::make_shared<LoadedAsset>();
      entry->Handle = handle;
      loaded[address] = entry;
      return entry;
    }
    store.Release(handle);
  } catch (const std::exception& e) {
    if (handle.IsValid()) store.Release(handle);
    platform::Debug::LogError("[AssetManager] Failed to load " + address + ": " + e.what());
  }
  return nullptr;
}

AssetManager::Named AssetManager::Direct(AssetKind kind, const std::string& name, bool lifetime) const {
  Named out;
  // Tested before the switch because lifetime look-ups arrive with the Template kind, which would
  // search the wrong map.
  if (lifetime) {
    if (auto it = templateLifeTimes.find(name); it != templateLifeTimes.end()) out.component = it->second;
    return out;
  }
  switch (kind) {
    case AssetKind::Sprite:
      if (auto it = sprites.find(name); it != sprites.end()) out.sprite = it->second;
      break;
    case AssetKind::AudioClip:
      if (auto it = audioClips.find(name); it != audioClips.end()) out.audioClip = it->second;
      break;
    case AssetKind::Template:
      if (auto it = templates.find(name); it != templates.end()) out.templateObject = it->second;
      break;
  }
  return out;
}

AssetManager::Named AssetManager::GetNamed(AssetKind kind, const std::string& name,
                                           const KDRDictionary<std::string>& addresses, bool lifetime) {
  auto address = addresses.find(name);
  if (address == addresses.end()) return Direct(kind, name, lifetime);
  Named out;
  std::shared_ptr<LoadedAsset> entry = GetAddress(kind, address->second);
  if (!entry) return out;
  // The result carries no lease, so nothing would report the end of its use. Pinning stops the
  // last lease on the same address from unloading an asset still in use here.
  entry->Pinned = true;
  // An address shared by two kinds answers what its first load produced; a mismatch finds nothing.
  // A lifetime address is loaded as a template; Find<T> takes the component from it.
  const platform::AssetResult& r = entry->Handle.Result();
  switch (kind) {
    case AssetKind::Sprite: out.sprite = r.sprite; break;
    case AssetKind::AudioClip: out.audioClip = r.audioClip; break;
    case AssetKind::Template: out.templateObject = r.templateObject; break;
  }
  return out;
}

std::unique_ptr<SpriteLease> AssetManager::AcquireSprite(const std::string& name) {
  if (auto address = spriteAddresses.find(name); address != spriteAddresses.end()) {
    std::shared_ptr<LoadedAsset> entry = GetAddress(AssetKind::Sprite, address->second);
    if (!entry) return nullptr;
    platform::SpriteRef sprite = entry->Handle.Result().sprite;
    // An entry first loaded as another kind may hold no sprite; leaving before the count is raised
    // keeps the count equal to the leases handed out.
    if (!sprite) return nullptr;
    ++entry->Leases;
    platform::Ref<AssetManager> self(this);
    std::string key = address->second;
    // The closure keeps the entry as well as its key, so ReleaseLease can tell it from a later
    // load of the same address. The Ref lets a lease outlive the manager.
    return std::make_unique<SpriteLease>(std::move(sprite), [self, key, entry] {
      if (AssetManager* m = self.get()) m->ReleaseLease(key, entry);
    });
  }
  // A directly held sprite gets a lease without a release function, as there is no handle to give
  // back.
  if (auto it = sprites.find(name); it != sprites.end() && it->second)
    return std::make_unique<SpriteLease>(it->second, nullptr);
  return nullptr;
}

void AssetManager::ReleaseLease(const std::string& address, const std::shared_ptr<LoadedAsset>& entry) {
  auto it = loaded.find(address);
  if (it == loaded.end() || it->second != entry) return;  // unloaded and loaded again meanwhile
  // `before` is the count prior to the decrement. With two leases, the first to end sees 2 and
  // keeps the entry; the second sees 1 and goes on to unload it.
  int32_t before = entry->Leases--;
  if (before != 1 || entry->Pinned) return;
  // Erasing drops only the table's reference; the caller's `entry` keeps the handle usable for the
  // release that follows.
  loaded.erase(it);
  if (entry->Handle.IsValid()) platform::AddressableStore::Instance().Release(entry->Handle);
}

void AssetManager::LoadSprite(const std::string& name,
                              const std::function<void(const platform::SpriteRef&)>& callback) {
  platform::SpriteRef sprite = Find<platform::Sprite>(name);
  if (sprite && callback) callback(sprite);
}

std::shared_ptr<const std::vector<platform::SpriteRef>> AssetManager::GetCharacterSprites(const std::string& path) {
  if (path.empty()) return nullptr;
  if (auto it = characterSprites.find(path); it != characterSprites.end()) return it->second;
  auto all = platform::Resources::LoadAllSprites(path);
  // A miss is not cached, so a later call for the same path looks again.
  if (!all) return nullptr;
  auto copy = std::make_shared<const std::vector<platform::SpriteRef>>(all->begin(), all->end());
  characterSprites[path] = copy;
  return copy;
}

// Only looks: it neither starts a load nor changes the lease count or the pin.
std::shared_ptr<const LoadedAsset> AssetManager::LoadedEntry(const std::string& address) const {
  auto it = loaded.find(address);
  return it == loaded.end() ? nullptr : it->second;
}
