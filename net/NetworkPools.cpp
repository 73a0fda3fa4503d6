/*
 * Keeps a stack of inactive instances of one template and lends them out. Initialize fills the
 * stack and registers callbacks with the client, so that a spawn message ends in Get and an
 * unspawn in Return. free_ and freeIds_ describe the same instances and must change together: the
 * stack gives the order, the id set lets Return detect a double return without a search.
 */
#include "net/NetworkPools.h"

#include "net/SpawnTemplates.h"
#include "platform/engine/Debug.h"
#include "platform/replication/NetworkClient.h"

using platform::GameObject;

void NetworkPools::Initialize() {
  InitializePool();
  if (!HasTemplate()) return;
  registeredAssetId_ = TemplateAssetId(templatePrefab);
  // Both callbacks capture this pool, so the registration must not outlive it; OnDestroy removes
  // it.
  platform::NetworkClient::RegisterSpawnHandler(
      registeredAssetId_, [this](const platform::SpawnMessage& m) { return SpawnHandler(m); },
      [this](GameObject* spawned) { UnspawnHandler(spawned); });
}

void NetworkPools::InitializePool() {
  for (const FreeInstance& instance : free_)
    if (GameObject* go = instance.object.get()) platform::Destroy(go);
  free_.clear();
  freeIds_.clear();
  for (int32_t i = 0; i < count; ++i) {
    GameObject* instance = CreateNew();
    // A template that made nothing once ends the filling, which keeps the error from being logged
    // once per missing instance.
    if (!instance) break;
    PushFree(instance);
  }
}

GameObject* NetworkPools::CreateNew() {
  GameObject* instance = platform::NetworkManager::Instantiate(templatePrefab);
  if (!instance) {
    platform::Debug::LogError("[NetworkPools] the template " + templatePrefab.name + " of " + gameObject().name() +
                              " makes no object");
    return nullptr;
  }
  instance->SetParent(&gameObject(), false);
  // With a count of 5 the first setup uses the numbers 0 to 4 and a second one goes on at 5, so
  // names do not repeat within a pool.
  instance->SetName(templatePrefab.name + "_pooled_" + std::to_string(currentCount));
  instance->SetActive(false);
  ++currentCount;
  sample_ = instance;
  return instance;
}

GameObject* NetworkPools::SpawnHandler(const platform::SpawnMessage& message) {
  return Get(message.position, message.rotation);
}

void NetworkPools::UnspawnHandler(GameObject* spawned) { Return(spawned); }

GameObject* NetworkPools::Get(platform::Vector3 position, platform::Quaternion rotation) {
  GameObject* instance = nullptr;
  while (!instance && !free_.empty()) {
    instance = free_.back().object.get();  // null when destroyed meanwhile
    // The id comes from the stack entry and not from the object, since a destroyed object can no
    // longer be asked for it.
    freeIds_.erase(free_.back().instanceId);
    free_.pop_back();
  }
  if (!instance) instance = CreateNew();
  if (!instance) return nullptr;
  instance->transform().SetPosition(position);
  instance->transform().localRotation = rotation;
  // Activated only after it is placed, so nothing that runs on activation sees the position of its
  // previous use.
  instance->SetActive(true);
  return instance;
}

void NetworkPools::Return(GameObject* spawned) {
  if (!spawned) return;
  if (IsFree(spawned)) {
    platform::Debug::LogWarning("[NetworkPools] " + spawned->name() + " is already back in the pool " +
                                templatePrefab.name + "; the second return is ignored");
    return;
  }
  spawned->SetActive(false);
  PushFree(spawned);
}

void NetworkPools::PushFree(GameObject* instance) {
  free_.push_back({instance, instance->GetInstanceID()});
  freeIds_.insert(instance->GetInstanceID());
}

// Can be less than the size of free_, because entries of destroyed instances stay there until Get
// pops them or the pool is set up again.
std::size_t NetworkPools::FreeCount() const {
  std::size_t n = 0;
  for (const FreeInstance& instance : free_)
    if (instance.object) ++n;
  return n;
}

bool NetworkPools::IsFree(const GameObject* instance) const {
  return instance && freeIds_.count(instance->GetInstanceID()) != 0;
}

void NetworkPools::OnDestroy() {
  // Zero is the value before Initialize has registered anything.
  if (registeredAssetId_ != 0) platform::NetworkClient::UnregisterSpawnHandler(registeredAssetId_);
}
