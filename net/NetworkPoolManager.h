#pragma once
// The single registry of network pools by template name. Set up in the scene with its pools; they
// are registered when it wakes and are never added or removed afterwards. Initialize runs when the
// server starts and, on the client, at each successful log-in before the first object is spawned.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "net/NetworkPools.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"

class NetworkPoolManager : public platform::Component {
 public:
  // The instance of the running engine context (the first that woke).
  static NetworkPoolManager* Instance();

  std::vector<platform::Ref<NetworkPools>> networkPools;
  std::map<std::string, platform::Ref<NetworkPools>, std::less<>> dictPools;

  // A new manager over these pools on a new object "NetworkPoolManager", woken with them in place.
  static NetworkPoolManager* Create(std::vector<platform::Ref<NetworkPools>> pools);

  void Initialize();
  // The named pool's instance at that place, or null when no pool has the name.
  platform::GameObject* Get(std::string_view name, platform::Vector3 position, platform::Quaternion rotation);
  bool HasPool(std::string_view name) const;
  // HasPool, and the pool's template carries a component of type T.
  template <class T>
  bool HasPoolComponent(std::string_view name) {
    NetworkPools* pool = Find(name);
    return pool && pool->HasTemplate() && pool->TemplateHas<T>();
  }
  // Back to the named pool; nothing (the object untouched) when no pool has the name.
  void Return(std::string_view name, platform::GameObject* sceneObject);

  NetworkPools* Find(std::string_view name) const;

 protected:
  void Awake() override;
  void OnDestroy() override;
};
