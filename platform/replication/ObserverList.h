#pragma once
// The observers of one networked object, and the objects one connection observes, as sorted flat
// arrays: a server holds one entry per pair of object and observer, so each costs its two pointers
// and no tree or hash node. Both change as observers come and go, which is rare beside how often
// they are read (every state send walks them).
#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/replication/ObserverSets.h"
#include "platform/replication/ReplicationForward.h"

namespace platform {

// By connection id, one entry each; iterates as {connectionId, connection}.
class ObserverList {
 public:
  using const_iterator = std::vector<ObserverEntry>::const_iterator;
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  // 1 when `connectionId` observes, as a map answers.
  std::size_t count(int connectionId) const {
    auto it = LowerBound(connectionId);
    return it != entries_.end() && it->connectionId == connectionId ? 1 : 0;
  }
  RemoteClient* Find(int connectionId) const {
    auto it = LowerBound(connectionId);
    return it != entries_.end() && it->connectionId == connectionId ? it->connection : nullptr;
  }
  // Adds the observer, or replaces the connection of its id.
  void Insert(int connectionId, RemoteClient* connection) {
    auto it = LowerBound(connectionId);
    if (it != entries_.end() && it->connectionId == connectionId)
      entries_[static_cast<std::size_t>(it - entries_.begin())].connection = connection;
    else
      entries_.insert(it, {connectionId, connection});
  }
  // Removes the entry of `connectionId` when it is `connection`'s.
  void Erase(int connectionId, const RemoteClient* connection) {
    auto it = LowerBound(connectionId);
    if (it == entries_.end() || it->connectionId != connectionId || it->connection != connection) return;
    entries_.erase(it);
    Fit(entries_);
  }
  void clear() { std::vector<ObserverEntry>().swap(entries_); }
  // `sorted` (by connection id, one entry each) becomes the whole list.
  void Assign(std::vector<ObserverEntry>&& sorted) {
    entries_ = std::move(sorted);
    Fit(entries_);
  }

  // Gives memory back once a list has shrunk well below what it held, so a crowd that has gone
  // does not pin its size.
  template <class T>
  static void Fit(std::vector<T>& list) {
    if (list.capacity() > 16 && list.size() < list.capacity() / 4) list.shrink_to_fit();
  }

 private:
  const_iterator LowerBound(int connectionId) const {
    return std::lower_bound(entries_.begin(), entries_.end(), connectionId,
                            [](const ObserverEntry& e, int id) { return e.connectionId < id; });
  }
  std::vector<ObserverEntry> entries_;
};

// The objects a connection observes, by address; one entry each.
class ObservedList {
 public:
  using const_iterator = std::vector<NetworkIdentity*>::const_iterator;
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  bool Contains(NetworkIdentity* identity) const {
    return std::binary_search(entries_.begin(), entries_.end(), identity);
  }
  void Insert(NetworkIdentity* identity) {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), identity);
    if (it == entries_.end() || *it != identity) entries_.insert(it, identity);
  }
  void Erase(NetworkIdentity* identity) {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), identity);
    if (it == entries_.end() || *it != identity) return;
    entries_.erase(it);
    ObserverList::Fit(entries_);
  }
  // A copy to walk while the list changes.
  std::vector<NetworkIdentity*> Snapshot() const { return entries_; }

 private:
  std::vector<NetworkIdentity*> entries_;
};

}  // namespace platform
