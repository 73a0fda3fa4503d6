#pragma once
// A synchronised dictionary: `SyncDictionary<std::string, std::shared_ptr<Equipment>> items{this};`.
// Entries are kept in key order.
//
// Wire: full state u32 count, the (key, value) pairs and the u32 number of operations not yet sent
// (skipped from the next delta, as SyncList does); delta u32 number of operations, then each as u8 op
// (Add 0: key, value; Clear 1; Remove 2: key; Set 3: key, value).
#include <functional>
#include <map>
#include <stdexcept>
#include <utility>

#include "platform/replication/SyncObject.h"

namespace platform {

enum class SyncDictionaryOperation : uint8_t { Add = 0, Clear = 1, Remove = 2, Set = 3 };

template <class K, class V>
class SyncDictionary final : public SyncObject {
 public:
  using Operation = SyncDictionaryOperation;
  // (operation, key, item): the added item, the removed one, the new one of a set; default for a clear.
  using ChangeCallback = std::function<void(Operation op, const K& key, const V& item)>;
  using Map = std::map<K, V>;

  explicit SyncDictionary(NetworkBehaviour* owner) : SyncObject(owner) {}

  ChangeCallback Callback;

  std::size_t size() const { return items_.size(); }
  int Count() const { return static_cast<int>(items_.size()); }
  bool empty() const { return items_.empty(); }
  bool ContainsKey(const K& key) const { return items_.count(key) != 0; }
  const V* Find(const K& key) const {
    auto it = items_.find(key);
    return it == items_.end() ? nullptr : &it->second;
  }
  bool TryGetValue(const K& key, V& out) const {
    const V* v = Find(key);
    if (v) out = *v;
    return v != nullptr;
  }
  const V& at(const K& key) const { return items_.at(key); }
  typename Map::const_iterator begin() const { return items_.begin(); }
  typename Map::const_iterator end() const { return items_.end(); }
  const Map& items() const { return items_; }

  // Adds a new key; false (nothing changes) when the key is present.
  bool Add(const K& key, const V& value) {
    if (!CheckWritable("Add")) return false;
    if (!items_.emplace(key, value).second) return false;
    Record(Operation::Add, key, value);
    return true;
  }
  // Adds or replaces.
  void Set(const K& key, const V& value) {
    if (!CheckWritable("Set")) return;
    auto [it, added] = items_.insert_or_assign(key, value);
    Record(added ? Operation::Add : Operation::Set, key, value);
  }
  bool Remove(const K& key) {
    if (!CheckWritable("Remove")) return false;
    if (items_.erase(key) == 0) return false;
    Record(Operation::Remove, key, V{});
    return true;
  }
  void Clear() {
    if (!CheckWritable("Clear")) return;
    items_.clear();
    Record(Operation::Clear, K{}, V{});
  }

  void OnSerializeAll(NetworkWriter& w) const override {
    w.WriteUInt(static_cast<uint32_t>(items_.size()));
    for (const auto& [k, v] : items_) {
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
    Map items;
    for (uint32_t i = 0; i < count; ++i) {
      K k = r.Read<K>();
      items.insert_or_assign(std::move(k), r.Read<V>());
    }
    const uint32_t ahead = r.ReadUInt();
    items_ = std::move(items);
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
    items_.clear();
    changes_.clear();
    SetChangesAhead(0);
    Touch();
  }

 private:
  void Apply(Operation op, K key, V item) {
    switch (op) {
      case Operation::Add:
      case Operation::Set:
        items_.insert_or_assign(key, item);
        Notify(op, key, item);
        break;
      case Operation::Clear:
        items_.clear();
        Notify(op, key, item);
        break;
      case Operation::Remove: {
        auto it = items_.find(key);
        if (it == items_.end()) break;  // already gone here: nothing to report
        V old = std::move(it->second);
        items_.erase(it);
        Notify(op, key, old);
        break;
      }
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

  Map items_;
  std::vector<Change> changes_;
};

}  // namespace platform
