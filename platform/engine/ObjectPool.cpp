/*
 * Keeps reusable scene objects in named pools. A request goes from the registry to a pool, which
 * pops its free stack and turns to the factory when nothing usable is left. Each pool pairs its
 * lists with id sets: the lists hold the references, the sets answer membership quickly, so both
 * must change together. An instance stays in the made list while it is free, and the free list is
 * a subset awaiting reuse.
 */
#include "platform/engine/ObjectPool.h"

#include <algorithm>

#include "platform/engine/ContextLocal.h"
#include "platform/engine/Debug.h"

namespace platform {

ObjectPool::ObjectPool(std::string name, Factory factory) : name_(std::move(name)), factory_(std::move(factory)) {}

GameObject* ObjectPool::Make() {
  if (!factory_) return nullptr;
  // Instances destroyed by other code while handed out are dropped here.
  std::erase_if(made_, [this](const Entry& e) {
    if (e.object) return false;
    // The id comes from the entry, because the object is gone and can no longer be asked for it.
    madeIds_.erase(e.id);
    return true;
  });
  GameObject* go = factory_();
  if (!go || go->IsDestroyed()) return nullptr;
  // A factory that answers an object it gave before does not get it listed a second time.
  if (madeIds_.insert(go->GetInstanceID()).second) made_.push_back({Ref<GameObject>(go), go->GetInstanceID()});
  return go;
}

void ObjectPool::Forget(int instanceId) {
  madeIds_.erase(instanceId);
  freeIds_.erase(instanceId);
  std::erase_if(made_, [instanceId](const Entry& e) { return e.id == instanceId; });
}

GameObject* ObjectPool::Get() {
  while (!free_.empty()) {
    Entry e = free_.back();
    free_.pop_back();
    freeIds_.erase(e.id);
    GameObject* go = e.object.get();
    // The Ref reads null once the object is freed; IsDestroyed also catches one that is marked
    // destroyed but still in memory. Either way the entry is dropped and the next one tried.
    if (!go || go->IsDestroyed()) {
      Forget(e.id);
      continue;
    }
    go->SetActive(true);
    return go;
  }
  GameObject* go = Make();
  if (go) go->SetActive(true);
  return go;
}

int ObjectPool::Prewarm(int count) {
  int made = 0;
  // The count is a target, not an addition: with 3 free, Prewarm(5) makes 2, and a count of zero
  // or less makes none. A factory failure ends the loop with what was made so far.
  while (static_cast<int>(FreeCount()) < count) {
    GameObject* go = Make();
    if (!go) break;
    go->SetActive(false);
    free_.push_back({Ref<GameObject>(go), go->GetInstanceID()});
    freeIds_.insert(go->GetInstanceID());
    ++made;
  }
  return made;
}

bool ObjectPool::Return(GameObject* instance) {
  if (!instance || instance->IsDestroyed()) {
    Debug::LogWarning("[ObjectPool] pool '" + name_ + "' was handed no object");
    return false;
  }
  const int id = instance->GetInstanceID();
  if (!madeIds_.count(id)) {
    Debug::LogWarning("[ObjectPool] '" + instance->name() + "' does not belong to pool '" + name_ + "'");
    return false;
  }
  if (freeIds_.count(id)) {
    Debug::LogWarning("[ObjectPool] '" + instance->name() + "' was returned to pool '" + name_ + "' twice");
    return false;
  }
  instance->SetActive(false);
  free_.push_back({Ref<GameObject>(instance), id});
  freeIds_.insert(id);
  return true;
}

bool ObjectPool::IsFree(const GameObject* instance) const {
  return instance && freeIds_.count(instance->GetInstanceID()) > 0;
}

bool ObjectPool::Owns(const GameObject* instance) const {
  return instance && madeIds_.count(instance->GetInstanceID()) > 0;
}

std::size_t ObjectPool::FreeCount() const {
  // Counted rather than read from the size, since entries whose object was destroyed stay on the
  // stack until Get pops them.
  return static_cast<std::size_t>(
      std::count_if(free_.begin(), free_.end(), [](const Entry& e) { return e.object && !e.object->IsDestroyed(); }));
}

std::size_t ObjectPool::InstanceCount() const {
  return static_cast<std::size_t>(
      std::count_if(made_.begin(), made_.end(), [](const Entry& e) { return e.object && !e.object->IsDestroyed(); }));
}

void ObjectPool::Clear() {
  std::vector<Entry> free;
  // The stack is emptied before anything is destroyed, so code run by a Destroy would find no
  // doomed instance here to take.
  free.swap(free_);
  freeIds_.clear();
  for (const Entry& e : free)
    if (GameObject* go = e.object.get()) Destroy(go);
  // With the ids gone as well, an instance still handed out is refused if it is returned later.
  made_.clear();
  madeIds_.clear();
}

ObjectPools& ObjectPools::Current() {
  static const ContextLocal<ObjectPools> slot;
  return slot.Get();
}

bool ObjectPools::CreatePool(const std::string& name, ObjectPool::Factory factory, int prewarm) {
  if (name.empty() || !factory) {
    Debug::LogWarning("[ObjectPool] a pool needs a name and a factory");
    return false;
  }
  if (pools_.count(name)) {
    Debug::LogWarning("[ObjectPool] pool '" + name + "' exists already");
    return false;
  }
  auto pool = std::make_unique<ObjectPool>(name, std::move(factory));
  // The pointer stays valid after the move, as only ownership passes to the map. The pool is
  // registered before it is prewarmed, so its factory can already find it by name.
  ObjectPool* raw = pool.get();
  pools_.emplace(name, std::move(pool));
  if (prewarm > 0) raw->Prewarm(prewarm);
  return true;
}

bool ObjectPools::RemovePool(std::string_view name) {
  auto it = pools_.find(name);
  if (it == pools_.end()) return false;
  it->second->Clear();
  pools_.erase(it);
  return true;
}

bool ObjectPools::HasPool(std::string_view name) const { return pools_.find(name) != pools_.end(); }

ObjectPool* ObjectPools::Find(std::string_view name) const {
  auto it = pools_.find(name);
  return it == pools_.end() ? nullptr : it->second.get();
}

GameObject* ObjectPools::Get(std::string_view name) {
  ObjectPool* pool = Find(name);
  if (!pool) {
    Debug::LogWarning("[ObjectPool] no pool named '" + std::string(name) + "'");
    return nullptr;
  }
  return pool->Get();
}

GameObject* ObjectPools::Get(std::string_view name, Vector3 position, Transform* parent) {
  GameObject* go = Get(name);
  if (!go) return nullptr;
  if (parent) go->transform().SetParent(parent, false);
  // Set after the parent, so the world position holds wherever the parent stands.
  go->transform().SetPosition(position);
  return go;
}

int ObjectPools::Prewarm(std::string_view name, int count) {
  // An unknown name answers 0 without a warning, unlike Get and Return.
  ObjectPool* pool = Find(name);
  return pool ? pool->Prewarm(count) : 0;
}

bool ObjectPools::Return(std::string_view name, GameObject* instance) {
  ObjectPool* pool = Find(name);
  if (!pool) {
    Debug::LogWarning("[ObjectPool] no pool named '" + std::string(name) + "'");
    return false;
  }
  return pool->Return(instance);
}

}  // namespace platform
