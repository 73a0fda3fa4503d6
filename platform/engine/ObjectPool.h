#pragma once
// Named pools of scene objects: code takes an instance by pool name instead of creating one and hands
// it back instead of destroying it.
//
//   ObjectPools::Current().CreatePool("ToastUI", [parent] { return MakeToast(parent); }, 5);
//   GameObject* toast = ObjectPools::Current().Get("ToastUI");
//   ObjectPools::Current().Return("ToastUI", toast);
//
// An instance is active while handed out and inactive while free; it keeps its parent either way.
// The free ones are handed out last returned first; an empty pool asks its factory for a new one.
// A pool takes back only instances it made, and each only once: a second return would hand the same
// object out twice. Instances destroyed by other code are forgotten. Main thread only; each engine
// context has its own pools.
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/engine/GameObject.h"

namespace platform {

// One pool: the factory, the free stack and the instances it made.
class ObjectPool {
 public:
  // Makes a new instance (active or not; the pool switches it); null when it cannot.
  using Factory = std::function<GameObject*()>;

  ObjectPool(std::string name, Factory factory);
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;

  const std::string& name() const { return name_; }

  // The most recently returned free instance, else a new one, active; null when the factory made none.
  GameObject* Get();
  // Makes instances until `count` are free; answers how many it made.
  int Prewarm(int count);
  // Deactivates the instance and puts it on the free stack. False (and a warning) for null, for an
  // instance of another pool or none, and for one that is already free.
  bool Return(GameObject* instance);

  bool IsFree(const GameObject* instance) const;
  bool Owns(const GameObject* instance) const;
  std::size_t FreeCount() const;
  // Made and still alive, free or handed out.
  std::size_t InstanceCount() const;
  // Destroys the free instances; handed-out ones live on and are forgotten.
  void Clear();

 private:
  GameObject* Make();
  void Forget(int instanceId);

  std::string name_;
  Factory factory_;
  struct Entry {
    Ref<GameObject> object;
    int id = 0;
  };
  std::vector<Entry> free_;
  std::unordered_set<int> freeIds_;
  std::vector<Entry> made_;
  std::unordered_set<int> madeIds_;
};

// The registry of the running context's pools by name.
class ObjectPools {
 public:
  static ObjectPools& Current();

  // A new pool (replacing none): false when the name is taken or empty, or the factory is empty.
  bool CreatePool(const std::string& name, ObjectPool::Factory factory, int prewarm = 0);
  // Clears and removes the pool.
  bool RemovePool(std::string_view name);
  bool HasPool(std::string_view name) const;
  ObjectPool* Find(std::string_view name) const;

  // Null (and a warning) when no pool has the name.
  GameObject* Get(std::string_view name);
  // Placed at a world position, and under `parent` when one is given.
  GameObject* Get(std::string_view name, Vector3 position, Transform* parent = nullptr);
  int Prewarm(std::string_view name, int count);
  // False (the object untouched) when no pool has the name or the pool refuses it.
  bool Return(std::string_view name, GameObject* instance);

 private:
  std::map<std::string, std::unique_ptr<ObjectPool>, std::less<>> pools_;
};

}  // namespace platform
