#pragma once
// A queue of records waiting to be written, each record at most once, in the order first queued.
// It holds the records it lists, so a queued record stays alive (and its address unique) until it
// is taken.
#include <cstddef>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

template <class T>
class SaveQueue {
 public:
  // False when the record was already waiting (or is null).
  bool Add(const std::shared_ptr<T>& record) {
    if (!record || !queued_.insert(record.get()).second) return false;
    items_.push_back(record);
    return true;
  }
  bool Contains(const T* record) const { return queued_.count(record) != 0; }
  // Takes the record out of the queue; false when it was not waiting.
  bool Remove(const T* record) {
    if (!queued_.erase(record)) return false;
    std::erase_if(items_, [record](const std::shared_ptr<T>& item) { return item.get() == record; });
    return true;
  }
  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  const std::vector<std::shared_ptr<T>>& items() const { return items_; }
  // Everything waiting, in order; the queue is empty afterwards.
  std::vector<std::shared_ptr<T>> Take() {
    queued_.clear();
    return std::exchange(items_, {});
  }

 private:
  std::vector<std::shared_ptr<T>> items_;
  std::unordered_set<const T*> queued_;
};
