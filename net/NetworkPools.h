#pragma once
// The pool of one networked template. The server takes instances from it instead of instantiating
// and hands them back instead of destroying them; on the client the pool is the template's spawn and
// unspawn handler, so the copies of spawned objects come from it and go back to it.
//
// Instances are children of the pool's object, named "<template>_pooled_<n>", inactive while free
// and active while handed out. The free ones are handed out last returned first; an empty pool makes
// a new instance.
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/replication/NetworkManager.h"
#include "platform/replication/NetworkMessages.h"

class NetworkPools : public platform::Component {
 public:
  // The pooled template; its name is the pool's name.
  platform::SpawnTemplate templatePrefab;
  // Instances made when the pool is set up.
  int32_t count = 5;
  // Instances made so far, for their names; never reset.
  int32_t currentCount = 0;

  const std::string& PoolName() const { return templatePrefab.name; }
  bool HasTemplate() const { return static_cast<bool>(templatePrefab.create); }

  // Sets the pool up (InitializePool) and registers the template's spawn and unspawn handlers with
  // the client, replacing earlier ones.
  void Initialize();
  // A new free stack of `count` new instances. The free instances of an earlier stack are destroyed:
  // only instances handed out at that moment live on.
  void InitializePool();
  // A new inactive instance, or null when the template makes none.
  platform::GameObject* CreateNew();

  platform::GameObject* SpawnHandler(const platform::SpawnMessage& message);
  void UnspawnHandler(platform::GameObject* spawned);
  // The most recently returned free instance (or a new one), placed and activated; null when the
  // template makes none.
  platform::GameObject* Get(platform::Vector3 position, platform::Quaternion rotation);
  // Deactivates the instance and puts it on the free stack. An instance that is already free is
  // refused (it would be handed out twice).
  void Return(platform::GameObject* spawned);

  std::size_t FreeCount() const;
  bool IsFree(const platform::GameObject* instance) const;

  // Whether the template's objects carry a component of type T (read from an instance; one is made
  // into the free stack when none is at hand).
  template <class T>
  bool TemplateHas() {
    platform::GameObject* sample = sample_.get();
    if (!sample) {
      sample = CreateNew();
      if (!sample) return false;
      PushFree(sample);
    }
    return sample->GetComponent<T>() != nullptr;
  }

 protected:
  void OnDestroy() override;

 private:
  void PushFree(platform::GameObject* instance);
  uint32_t registeredAssetId_ = 0;
  struct FreeInstance {
    platform::Ref<platform::GameObject> object;
    int instanceId = 0;
  };
  std::vector<FreeInstance> free_;
  std::unordered_set<int> freeIds_;
  platform::Ref<platform::GameObject> sample_;
};
