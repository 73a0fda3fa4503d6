#pragma once
// A synchronised dictionary: `SyncDictionary<std::string, std::shared_ptr<Equipment>> items{this};`.
// Entries are kept in key order.
//
// Wire: full state u32 count, the (key, value) pairs and the u32 number of operations not yet sent
// (skipped from the next delta, as SyncList does); delta u32 number of operations, then each as u8 op
// (Add 0: key, value; Clear 1; Remove 2: key; Set 3: key, value).
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/replication/SyncObject.h"

namespace platform {

enum class SyncDictionaryOperation : uint8_t { Add = 0, Clear = 1, Remove = 2, Set = 3 };

// The replication of a dictionary, whatever order its `Store` keeps the entries in. A store offers
// size(), Find(key) (a pointer or null), Put(key, value) (true when the key is new), Take(key) (the
// removed value, if the key was there), clear(), and begin()/end() over (key, value) pairs in the
// order the dictionary enumerates, which is also the order a full state lists them in.
template <class K, class V, class Store>
class BasicSyncDictionary : public SyncObject {
 public:
  using Operation = SyncDictionaryOperation;
  // (operation, key, item): the added item, the removed one, the new one of a set; default for a clear.
  using ChangeCallback = std::function<void(Operation op, const K& key, const V& item)>;

  explicit BasicSyncDictionary(NetworkBehaviour* owner) : SyncObject(owner) {}

  ChangeCallback Callback;

  std::size_t size() const { return store_.size(); }
  int Count() const { return static_cast<int>(store_.size()); }
  bool empty() const { return store_.size() == 0; }
  bool ContainsKey(const K& key) const { return store_.Find(key) != nullptr; }
  const V* Find(const K& key) const { return store_.Find(key); }
  bool TryGetValue(const K& key, V& out) const {
    const V* v = Find(key);
    if (v) out = *v;
    return v != nullptr;
  }
  const V& at(const K& key) const {
    const V* v = Find(key);
    if (!v) throw std::out_of_range("SyncDictionary::at: no such key");
    return *v;
  }
  auto begin() const { return store_.begin(); }
  auto end() const { return store_.end(); }

  // Adds a new key; false (nothing changes) when the key is present.
  bool Add(const K& key, const V& value) {
    if (!CheckWritable("Add")) return false;
    if (ContainsKey(key)) return false;
    store_.Put(key, value);
    Record(Operation::Add, key, value);
    return true;
  }
  // Adds a new key, or replaces the value of a present one (where the store keeps its place).
  void Set(const K& key, const V& value) {
    if (!CheckWritable("Set")) return;
    const bool added = store_.Put(key, value);
    Record(added ? Operation::Add : Operation::Set, key, value);
  }
  bool Remove(const K& key) {
    if (!CheckWritable("Remove")) return false;
    if (!store_.Take(key)) return false;
    Record(Operation::Remove, key, V{});
    return true;
  }
  void Clear() {
    if (!CheckWritable("Clear")) return;
    store_.clear();
    Record(Operation::Clear, K{}, V{});
  }

  void OnSerializeAll(NetworkWriter& w) const override {
    w.WriteUInt(static_cast<uint32_t>(store_.size()));
    for (const auto& [k, v] : store_) {
      w.Write(k);
      w.Write(v);
    }
    w.WriteUInt(static_cast<uint32_t>(changes_.size()));
  }
  void OnSerializeDelta(NetworkWriter& w) const override {
    w.WriteUInt(static_cast<uint32_t>(changes_.size()));
    for (const Change& c : changes_) {
      w.WriteByte(static_cast<uint8_t>(c.op));
      if (c.op == Operation::Clear) continue;
      w.Write(c.key);
      if (c.op != Operation::Remove) w.Write(c.item);
    }
  }
  void OnDeserializeAll(NetworkReader& r) override {
    const uint32_t count = r.ReadUInt();
    wire::CheckCollectionCount(count, wire::MinSize<K>() + wire::MinSize<V>(), r);
    // Read whole before anything changes: a failed read leaves the entries as they were.
    Store read;
    for (uint32_t i = 0; i < count; ++i) {
      K k = r.Read<K>();
      read.Put(k, r.Read<V>());
    }
    const uint32_t ahead = r.ReadUInt();
    store_ = std::move(read);
    changes_.clear();
    SetChangesAhead(ahead);
    Touch();
  }
  void OnDeserializeDelta(NetworkReader& r) override {
    const uint32_t count = r.ReadUInt();
    wire::CheckCollectionCount(count, 1, r);
    for (uint32_t i = 0; i < count; ++i) {
      const auto op = static_cast<Operation>(r.ReadByte());
      K key{};
      V item{};
      switch (op) {
        case Operation::Add:
        case Operation::Set:
          key = r.Read<K>();
          item = r.Read<V>();
          break;
        case Operation::Clear: break;
        case Operation::Remove: key = r.Read<K>(); break;
        default: throw WireReadError("SyncDictionary: unknown operation " + std::to_string(static_cast<int>(op)));
      }
      if (SkipChangeAhead()) continue;
      Apply(op, std::move(key), std::move(item));
    }
  }
  void ClearChanges() override { changes_.clear(); }
  void Reset() override {
    store_.clear();
    changes_.clear();
    SetChangesAhead(0);
    Touch();
  }

 protected:
  const Store& store() const { return store_; }

 private:
  void Apply(Operation op, K key, V item) {
    switch (op) {
      case Operation::Add:
      case Operation::Set:
        store_.Put(key, item);
        Notify(op, key, item);
        break;
      case Operation::Clear:
        store_.clear();
        Notify(op, key, item);
        break;
      case Operation::Remove:
        // Already gone here: nothing to report.
        if (std::optional<V> old = store_.Take(key)) Notify(op, key, *old);
        break;
    }
  }
  struct Change {
    Operation op;
    K key;
    V item;
  };
  void Record(Operation op, const K& key, const V& item) {
    Touch();  // every change made on this side passes here, recorded or not
    if (!IsRecording()) return;
    changes_.push_back(Change{op, key, item});
    SetDirty();
  }
  void Notify(Operation op, const K& key, const V& item) {
    Touch();  // as every change applied from the wire passes here
    if (Callback) Callback(op, key, item);
  }

  Store store_;
  std::vector<Change> changes_;
};

// Entries in key order.
template <class K, class V>
class KeyOrderedDictionaryStore {
 public:
  using Map = std::map<K, V>;

  std::size_t size() const { return map_.size(); }
  const V* Find(const K& key) const {
    auto it = map_.find(key);
    return it == map_.end() ? nullptr : &it->second;
  }
  bool Put(const K& key, const V& value) { return map_.insert_or_assign(key, value).second; }
  std::optional<V> Take(const K& key) {
    auto it = map_.find(key);
    if (it == map_.end()) return std::nullopt;
    std::optional<V> old{std::move(it->second)};
    map_.erase(it);
    return old;
  }
  void clear() { map_.clear(); }
  typename Map::const_iterator begin() const { return map_.begin(); }
  typename Map::const_iterator end() const { return map_.end(); }
  const Map& map() const { return map_; }

 private:
  Map map_;
};

template <class K, class V>
class SyncDictionary final : public BasicSyncDictionary<K, V, KeyOrderedDictionaryStore<K, V>> {
 public:
  using Map = typename KeyOrderedDictionaryStore<K, V>::Map;
  using BasicSyncDictionary<K, V, KeyOrderedDictionaryStore<K, V>>::BasicSyncDictionary;

  const Map& items() const { return this->store().map(); }
};

}  // namespace platform
