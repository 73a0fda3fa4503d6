#pragma once
// The open list of a path search: a binary heap of nodes by their f value. A node may be pushed
// again with a better value; the search skips the stale entries when they come up. Equal keys
// never swap, so among equal values the entry placed first stays above.
#include <cstdint>
#include <vector>

namespace Pathfinding {

class MinHeap {
 public:
  struct Entry {
    float f;
    int64_t node;
  };

  std::size_t Count() const { return heap_.size(); }
  void Clear() { heap_.clear(); }
  void Reserve(std::size_t n) { heap_.reserve(n); }

  void Push(Entry e) {
    heap_.push_back(e);
    std::size_t i = heap_.size() - 1;
    while (i > 0) {
      const std::size_t parent = (i - 1) / 2;
      if (!(heap_[i].f < heap_[parent].f)) break;
      std::swap(heap_[i], heap_[parent]);
      i = parent;
    }
  }

  // The entry with the smallest f; the heap must not be empty.
  Entry Pop() {
    const Entry top = heap_.front();
    heap_.front() = heap_.back();
    heap_.pop_back();
    std::size_t i = 0;
    for (;;) {
      const std::size_t left = 2 * i + 1, right = left + 1;
      std::size_t choice = i;
      if (left < heap_.size() && heap_[left].f < heap_[choice].f) choice = left;
      if (right < heap_.size() && heap_[right].f < heap_[choice].f) choice = right;
      if (choice == i) break;
      std::swap(heap_[i], heap_[choice]);
      i = choice;
    }
    return top;
  }

 private:
  std::vector<Entry> heap_;
};

}  // namespace Pathfinding
