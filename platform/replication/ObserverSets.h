#pragma once
// The observer sets of many objects at once, in two flat arrays kept between rebuilds: a periodic
// rebuild of every object writes here instead of making a map per object.
//
//   sets.Clear();
//   for (each object) {
//     sets.Add(connectionId, connection);  // any order, repeats allowed
//     sets.Close();                        // the object's set: by id, one entry each
//   }
//   for (const ObserverEntry& e : sets[i]) ...
#include <algorithm>
#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "platform/replication/ReplicationForward.h"

namespace platform {

struct ObserverEntry {
  int connectionId = 0;
  RemoteClient* connection = nullptr;
  friend bool operator==(const ObserverEntry&, const ObserverEntry&) = default;
};

class ObserverSets {
 public:
  void Clear() {
    starts_.assign(1, 0);
    entries_.clear();
  }
  // Into the set being filled (the one after the last closed).
  void Add(int connectionId, RemoteClient* connection) { entries_.push_back({connectionId, connection}); }
  // Closes the set being filled: its entries sorted by id, and of a repeated id the last added kept,
  // as assigning into a map by id would.
  void Close() {
    const auto first = entries_.begin() + starts_.back();
    const std::size_t count = static_cast<std::size_t>(entries_.end() - first);
    // Entries read from a table of sets already in id order (a grid's) are checked in one walk.
    const auto notAfter = [](const ObserverEntry& a, const ObserverEntry& b) {
      return a.connectionId >= b.connectionId;
    };
    if (count > 1 && std::adjacent_find(first, entries_.end(), notAfter) != entries_.end()) {
      auto byId = [](const ObserverEntry& a, const ObserverEntry& b) { return a.connectionId < b.connectionId; };
      std::stable_sort(first, entries_.end(), byId);
      // Keep the last of each run of one id.
      auto out = first;
      for (auto it = first; it != entries_.end(); ++it) {
        if (it + 1 != entries_.end() && (it + 1)->connectionId == it->connectionId) continue;
        *out++ = *it;
      }
      entries_.erase(out, entries_.end());
    }
    starts_.push_back(static_cast<uint32_t>(entries_.size()));
  }
  // A whole set at once, from the map form.
  void Append(const std::map<int, RemoteClient*>& set) {
    for (const auto& [id, connection] : set) entries_.push_back({id, connection});
    starts_.push_back(static_cast<uint32_t>(entries_.size()));
  }

  // Every set closed in `other`, after those closed here.
  void AppendSets(const ObserverSets& other) {
    const auto offset = static_cast<uint32_t>(entries_.size());
    entries_.insert(entries_.end(), other.entries_.begin(), other.entries_.end());
    for (std::size_t i = 1; i < other.starts_.size(); ++i) starts_.push_back(offset + other.starts_[i]);
  }

  // Sets closed so far.
  std::size_t size() const { return starts_.size() - 1; }
  std::span<const ObserverEntry> operator[](std::size_t i) const {
    return {entries_.data() + starts_[i], entries_.data() + starts_[i + 1]};
  }
  // Entries over all sets.
  std::size_t entryCount() const { return entries_.size(); }

  // Keeps in set i only the entries keep(i, entry) answers true for; keep runs for sets that have
  // entries only, in set order.
  template <class Keep>
  void Retain(Keep&& keep) {
    std::size_t out = 0;
    for (std::size_t i = 0; i + 1 < starts_.size(); ++i) {
      const std::size_t begin = starts_[i], end = starts_[i + 1];
      starts_[i] = static_cast<uint32_t>(out);
      for (std::size_t k = begin; k < end; ++k)
        if (keep(i, entries_[k])) entries_[out++] = entries_[k];
    }
    starts_.back() = static_cast<uint32_t>(out);
    entries_.resize(out);
  }

 private:
  // Set i is entries_[starts_[i]] to entries_[starts_[i + 1]]; one more start than closed sets.
  std::vector<uint32_t> starts_ = {0};
  std::vector<ObserverEntry> entries_;
};

}  // namespace platform
