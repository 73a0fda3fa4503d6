#pragma once
// A synchronised dictionary that enumerates its entries in the order they were first added, the
// same on the server and on every client: a new key goes last, a set keeps the key's place, a
// removed key that comes back goes last again. For state whose "first entry" or tie order a player
// sees; SyncDictionary (key order) serves the rest.
//
// Wire: the same as SyncDictionary's. A full state lists the entries in enumeration order, so a
// client that arrives late enumerates as the server does.
#include <functional>
#include <iterator>
#include <list>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/replication/SyncDictionary.h"
#include "platform/replication/SyncObject.h"

namespace platform {

template <class K, class V>
class InsertionOrderedSyncDictionary final : public SyncObject {
 public:
  using Operation = SyncDictionaryOperation;
  // (operation, key, item): the added item, the removed one, the new one of a set; default for a clear.
  using ChangeCallback = std::function<void(Operation op, const K& key, const V& item)>;
  using Entries = std::list<std::pair<K, V>>;

  explicit InsertionOrderedSyncDictionary(NetworkBehaviour* owner) : SyncObject(owner) {}

  ChangeCallback Callback;

  std::size_t size() const { return entries_.size(); }
  int Count() const { return static_cast<int>(entries_.size()); }
  bool empty() const { return entries_.empty(); }
  bool ContainsKey(const K& key) const { return index_.count(key) != 0; }
  const V* Find(const K& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &it->second->second;
  }
  bool TryGetValue(const K& key, V& out) const {
    const V* v = Find(key);
    if (v) out = *v;
    return v != nullptr;
  }
  const V& at(const K& key) const {
    const V* v = Find(key);
    if (!v) throw std::out_of_range("InsertionOrderedSyncDictionary::at");
    return *v;
  }
  typename Entries::const_iterator begin() const { return entries_.begin(); }
  typename Entries::const_iterator end() const { return entries_.end(); }

  // Adds a new key; false (nothing changes) when the key is present.
  bool Add(const K& key, const V& value) {
    if (!CheckWritable("Add")) return false;
    if (ContainsKey(key)) return false;
    Put(key, value);
    Record(Operation::Add, key, value);
    return true;
  }
  // Adds at the end, or replaces in place.
  void Set(const K& key, const V& value) {
    if (!CheckWritable("Set")) return;
    const bool added = Put(key, value);
    Record(added ? Operation::Add : Operation::Set, key, value);
  }
  bool Remove(const K& key) {
    if (!CheckWritable("Remove")) return false;
    if (!Erase(key)) return false;
    Record(Operation::Remove, key, V{});
    return true;
  }
  void Clear() {
    if (!CheckWritable("Clear")) return;
    entries_.clear();
    index_.clear();
    Record(Operation::Clear, K{}, V{});
  }

  void OnSerializeAll(NetworkWriter& w) const override {
    w.WriteUInt(static_cast<uint32_t>(entries_.size()));
    for (const auto& [k, v] : entries_) {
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
    std::vector<std::pair<K, V>> read;
    read.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
      K k = r.Read<K>();
      read.emplace_back(std::move(k), r.Read<V>());
    }
    const uint32_t ahead = r.ReadUInt();
    entries_.clear();
    index_.clear();
    for (auto& [k, v] : read) Put(k, v);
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
        default:
          throw WireReadError("InsertionOrderedSyncDictionary: unknown operation " +
                              std::to_string(static_cast<int>(op)));
      }
      if (SkipChangeAhead()) continue;
      Apply(op, std::move(key), std::move(item));
    }
  }
  void ClearChanges() override { changes_.clear(); }
  void Reset() override {
    entries_.clear();
    index_.clear();
    changes_.clear();
    SetChangesAhead(0);
    Touch();
  }

 private:
  // Adds at the end or replaces in place; true when the key is new.
  bool Put(const K& key, const V& value) {
    auto it = index_.find(key);
    if (it != index_.end()) {
      it->second->second = value;
      return false;
    }
    entries_.emplace_back(key, value);
    index_.emplace(key, std::prev(entries_.end()));
    return true;
  }
  bool Erase(const K& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return false;
    entries_.erase(it->second);
    index_.erase(it);
    return true;
  }
  void Apply(Operation op, K key, V item) {
    switch (op) {
      case Operation::Add:
      case Operation::Set:
        Put(key, item);
        Notify(op, key, item);
        break;
      case Operation::Clear:
        entries_.clear();
        index_.clear();
        Notify(op, key, item);
        break;
      case Operation::Remove: {
        auto it = index_.find(key);
        if (it == index_.end()) break;  // already gone here: nothing to report
        V old = std::move(it->second->second);
        Erase(key);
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

  Entries entries_;
  std::map<K, typename Entries::iterator> index_;
  std::vector<Change> changes_;
};

}  // namespace platform
