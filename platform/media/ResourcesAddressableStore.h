#pragma once
// The headless addressable store. An address is found, in this order, among:
//   - the entries registered in memory (Register, RegisterTemplate), which may also fail or raise;
//   - the built-in resources (Resources.h): a sprite address is a sheet reference,
//     "Sprites/UI/Currency[Gold]" (a sheet path alone gives its first sprite); an audio address
//     names a PCM WAV file ("Sounds/Click.wav", the clip named "Click") or a JSON file
//     {"length": seconds, "frequency": 44100, "channels": 1}.
// Templates exist only as registered entries. Each load makes new assets (a sprite loaded, released
// and loaded again is a new object), and the store counts its loads and releases.
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "platform/media/AddressableStore.h"

namespace platform {

class ResourcesAddressableStore : public IAddressableStore {
 public:
  // Answers the asset of an address; may throw to report a failed load.
  using Loader = std::function<AssetResult()>;

  void Register(AssetKind kind, std::string address, Loader loader);
  // `build` makes the template object; the store keeps it inactive across scene loads and destroys
  // it when its handle is released.
  void RegisterTemplate(std::string address, std::function<GameObject*()> build);
  void Unregister(AssetKind kind, const std::string& address);

  AssetHandle LoadAssetAsync(AssetKind kind, const std::string& address) override;
  void WaitForCompletion(const AssetHandle& handle) override;
  void Release(const AssetHandle& handle) override;

  // Loads started, loads that succeeded, and releases of valid handles.
  int loadCount() const { return loads_; }
  int succeededCount() const { return succeeded_; }
  int releaseCount() const { return releases_; }
  // Handles started and not yet released, in all and for one address.
  int liveCount() const { return loads_ - releases_; }
  int LiveCount(AssetKind kind, const std::string& address) const;

 private:
  AssetResult LoadBuiltIn(AssetKind kind, const std::string& address) const;

  std::map<std::pair<AssetKind, std::string>, Loader> registered_;
  std::map<std::pair<AssetKind, std::string>, int> live_;
  int loads_ = 0, succeeded_ = 0, releases_ = 0;
};

}  // namespace platform
