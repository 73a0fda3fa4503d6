#pragma once
// A synchronised dictionary that enumerates its entries in the order they were first added, the
// same on the server and on every client: a new key goes last, a set keeps the key's place, a
// removed key that comes back goes last again. For state whose "first entry" or tie order a player
// sees; SyncDictionary (key order) serves the rest.
//
// Wire: the same as SyncDictionary's. A full state lists the entries in enumeration order, so a
// client that arrives late enumerates as the server does.
#include <iterator>
#include <list>
#include <map>
#include <optional>
#include <utility>

#include "platform/replication/SyncDictionary.h"

namespace platform {

// Entries in the order their keys were first added.
template <class K, class V>
class InsertionOrderedDictionaryStore {
 public:
  using Entries = std::list<std::pair<K, V>>;

  InsertionOrderedDictionaryStore() = default;
  // The index points into the list: a copy builds its own.
  InsertionOrderedDictionaryStore(const InsertionOrderedDictionaryStore& other) { *this = other; }
  InsertionOrderedDictionaryStore& operator=(const InsertionOrderedDictionaryStore& other) {
    if (this == &other) return *this;
    clear();
    for (const auto& [k, v] : other.entries_) Put(k, v);
    return *this;
  }
  // A moved list keeps its nodes, so the moved index stays valid.
  InsertionOrderedDictionaryStore(InsertionOrderedDictionaryStore&&) noexcept = default;
  InsertionOrderedDictionaryStore& operator=(InsertionOrderedDictionaryStore&&) noexcept = default;

  std::size_t size() const { return entries_.size(); }
  const V* Find(const K& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &it->second->second;
  }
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
  std::optional<V> Take(const K& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return std::nullopt;
    std::optional<V> old{std::move(it->second->second)};
    entries_.erase(it->second);
    index_.erase(it);
    return old;
  }
  void clear() {
    entries_.clear();
    index_.clear();
  }
  typename Entries::const_iterator begin() const { return entries_.begin(); }
  typename Entries::const_iterator end() const { return entries_.end(); }

 private:
  Entries entries_;
  std::map<K, typename Entries::iterator> index_;
};

template <class K, class V>
class InsertionOrderedSyncDictionary final : public BasicSyncDictionary<K, V, InsertionOrderedDictionaryStore<K, V>> {
 public:
  using Entries = typename InsertionOrderedDictionaryStore<K, V>::Entries;
  using BasicSyncDictionary<K, V, InsertionOrderedDictionaryStore<K, V>>::BasicSyncDictionary;
};

}  // namespace platform
