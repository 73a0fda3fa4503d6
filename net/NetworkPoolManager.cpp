/*
 * Looks pools up by template name and passes requests for instances on to them. Awake fills the
 * table from networkPools, and the calls by name all go through Find, so an empty or unknown name
 * ends there as null.
 */
#include "net/NetworkPoolManager.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"

namespace {
const platform::ContextLocal<platform::Ref<NetworkPoolManager>> currentPoolManager;
}

NetworkPoolManager* NetworkPoolManager::Instance() { return currentPoolManager.Get().get(); }

void NetworkPoolManager::Awake() {
  if (Instance()) return;  // a later manager registers nothing
  currentPoolManager.Set(this);
  for (std::size_t i = 0; i < networkPools.size(); ++i) {
    NetworkPools* pool = networkPools[i].get();
    if (!pool || !pool->HasTemplate()) {
      platform::Debug::LogError("Network Pool " + std::to_string(i) + " is not set up correctly.");
      continue;
    }
    // emplace leaves an existing entry alone, so of two pools with one name the earlier in the
    // list stays registered.
    if (!dictPools.emplace(pool->PoolName(), pool).second)
      platform::Debug::LogError("Network Pool " + std::to_string(i) + " has the template name " + pool->PoolName() +
                                " of an earlier pool; it is not registered.");
  }
}

NetworkPoolManager* NetworkPoolManager::Create(std::vector<platform::Ref<NetworkPools>> pools) {
  platform::GameObject* go = platform::GameObject::Create("NetworkPoolManager");
  // The object stays inactive until the pools are assigned. On an active object Awake would run
  // inside AddComponent, find networkPools empty and register nothing.
  go->SetActive(false);
  auto* manager = go->AddComponent<NetworkPoolManager>();
  manager->networkPools = std::move(pools);
  go->SetActive(true);
  return manager;
}

void NetworkPoolManager::OnDestroy() {
  // A manager that was not the registered one must leave the entry alone when it goes, or it would
  // cut off the one in use.
  if (Instance() == this) currentPoolManager.Set(nullptr);
}

void NetworkPoolManager::Initialize() {
  for (auto& [name, ref] : dictPools)
    if (NetworkPools* pool = ref.get()) pool->Initialize();
}

NetworkPools* NetworkPoolManager::Find(std::string_view name) const {
  if (name.empty()) return nullptr;
  auto it = dictPools.find(name);
  return it == dictPools.end() ? nullptr : it->second.get();
}

platform::GameObject* NetworkPoolManager::Get(std::string_view name, platform::Vector3 position,
                                              platform::Quaternion rotation) {
  NetworkPools* pool = Find(name);
  return pool ? pool->Get(position, rotation) : nullptr;
}

// Also false for a registered pool that has since been destroyed, because its reference then
// yields null.
bool NetworkPoolManager::HasPool(std::string_view name) const { return Find(name) != nullptr; }

void NetworkPoolManager::Return(std::string_view name, platform::GameObject* sceneObject) {
  if (NetworkPools* pool = Find(name)) pool->Return(sceneObject);
}
