/*
 * Holds a vector together with a queue of the operations made on it since the last ClearChanges.
 * Local edits check that writing is allowed, change the vector and pass through Record, which
 * queues them for the next delta. On the receiving side a full state replaces the vector, while a
 * delta is read operation by operation and goes through Apply and Notify to the callback. Both
 * sides must apply operations in the same order, since each index refers to the list as the
 * earlier operations left it.
 */
#pragma once
// A synchronised list: `SyncList<Equipment> items{this};` in a networked component.
//
// Wire: full state u32 count, the items, and the u32 number of operations not yet sent (they are in
// the items already, so the next delta's first ones are read and skipped); delta u32 number of
// operations, then each as u8 op (Add 0: item; Clear 1; Insert 2: u32 index, item; RemoveAt 3:
// u32 index; Set 4: u32 index, item).
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/replication/SyncObject.h"

namespace platform {

// The values are written to the wire as bytes, so renumbering them breaks peers that use the old
// ones.
enum class SyncListOperation : uint8_t { Add = 0, Clear = 1, Insert = 2, RemoveAt = 3, Set = 4 };

template <class T>
class SyncList final : public SyncObject {
 public:
  using Operation = SyncListOperation;
  // (operation, index, old item, new item); items that do not apply are default values.
  using ChangeCallback = std::function<void(Operation op, int index, const T& oldItem, const T& newItem)>;

  explicit SyncList(NetworkBehaviour* owner) : SyncObject(owner) {}

  // Run from Notify, so for operations applied from a delta. Local edits, a full state and Reset
  // change the list without it.
  ChangeCallback Callback;

  std::size_t size() const { return items_.size(); }
  int Count() const { return static_cast<int>(items_.size()); }
  bool empty() const { return items_.empty(); }
  // Bounds-checked through at(): a bad index throws std::out_of_range.
  const T& operator[](std::size_t i) const { return items_.at(i); }
  typename std::vector<T>::const_iterator begin() const { return items_.begin(); }
  typename std::vector<T>::const_iterator end() const { return items_.end(); }
  const std::vector<T>& items() const { return items_; }
  int IndexOf(const T& item) const {
    for (std::size_t i = 0; i < items_.size(); ++i)
      if (items_[i] == item) return static_cast<int>(i);
    return -1;
  }
  bool Contains(const T& item) const { return IndexOf(item) >= 0; }

  void Add(const T& item) {
    if (!CheckWritable("Add")) return;
    items_.push_back(item);
    Record(Operation::Add, items_.size() - 1, item);
  }
  void Insert(int index, const T& item) {
    if (!CheckWritable("Insert")) return;
    // An index equal to the size is allowed and appends.
    if (index < 0 || static_cast<std::size_t>(index) > items_.size()) throw std::out_of_range("SyncList::Insert");
    items_.insert(items_.begin() + index, item);
    Record(Operation::Insert, static_cast<std::size_t>(index), item);
  }
  void Set(int index, const T& item) {
    if (!CheckWritable("Set")) return;
    // A negative index turns into a huge unsigned one, so at() throws for it too, before anything
    // is recorded.
    items_.at(static_cast<std::size_t>(index)) = item;
    Record(Operation::Set, static_cast<std::size_t>(index), item);
  }
  void RemoveAt(int index) {
    if (!CheckWritable("RemoveAt")) return;
    if (index < 0 || static_cast<std::size_t>(index) >= items_.size()) throw std::out_of_range("SyncList::RemoveAt");
    items_.erase(items_.begin() + index);
    // The wire form of a removal carries just the index, so the item is a default value.
    Record(Operation::RemoveAt, static_cast<std::size_t>(index), T{});
  }
  bool Remove(const T& item) {
    const int i = IndexOf(item);
    if (i < 0) return false;
    RemoveAt(i);
    return true;
  }
  void Clear() {
    if (!CheckWritable("Clear")) return;
    items_.clear();
    Record(Operation::Clear, 0, T{});
  }

  void OnSerializeAll(NetworkWriter& w) const override {
    w.WriteUInt(static_cast<uint32_t>(items_.size()));
    for (const T& item : items_) w.Write(item);
    // Example: with two items sent and a third added but still queued, this writes 3, the items
    // and 1; the receiver then skips the first operation of the next delta and does not add the
    // third twice.
    w.WriteUInt(static_cast<uint32_t>(changes_.size()));
  }
  void OnSerializeDelta(NetworkWriter& w) const override {
    w.WriteUInt(static_cast<uint32_t>(changes_.size()));
    for (const Change& c : changes_) {
      w.WriteByte(static_cast<uint8_t>(c.op));
      switch (c.op) {
        case Operation::Add: w.Write(c.item); break;
        case Operation::Clear: break;
        case Operation::Insert:
        case Operation::Set:
          w.WriteUInt(c.index);
          w.Write(c.item);
          break;
        case Operation::RemoveAt: w.WriteUInt(c.index); break;
      }
    }
  }
  void OnDeserializeAll(NetworkReader& r) override {
    const uint32_t count = r.ReadUInt();
    wire::CheckCollectionCount(count, wire::MinSize<T>(), r);
    // Read into a local list first: if an item or the count after it cannot be read, the exception
    // leaves the current items untouched.
    std::vector<T> items;
    if constexpr (wire::MinSize<T>() > 0) items.reserve(count);
    for (uint32_t i = 0; i < count; ++i) items.push_back(r.Read<T>());
    const uint32_t ahead = r.ReadUInt();
    items_ = std::move(items);
    changes_.clear();
    SetChangesAhead(ahead);
    Touch();
  }
  void OnDeserializeDelta(NetworkReader& r) override {
    const uint32_t count = r.ReadUInt();
    // The smallest operation, Clear, takes one byte, hence the minimum of 1.
    wire::CheckCollectionCount(count, 1, r);
    for (uint32_t i = 0; i < count; ++i) {
      const auto op = static_cast<Operation>(r.ReadByte());
      uint32_t index = 0;
      T item{};
      switch (op) {
        case Operation::Add: item = r.Read<T>(); break;
        case Operation::Clear: break;
        case Operation::Insert:
        case Operation::Set:
          index = r.ReadUInt();
          item = r.Read<T>();
          break;
        case Operation::RemoveAt: index = r.ReadUInt(); break;
        default: throw WireReadError("SyncList: unknown operation " + std::to_string(static_cast<int>(op)));
      }
      // The test comes after the operation's fields were read, because a skipped operation must
      // still move the reader on to the next one.
      if (SkipChangeAhead()) continue;
      Apply(op, index, std::move(item));
    }
  }
  // Empties the queue alone; the items stay.
  void ClearChanges() override { changes_.clear(); }
  void Reset() override {
    items_.clear();
    changes_.clear();
    SetChangesAhead(0);
    Touch();
  }

 private:
  void Apply(Operation op, uint32_t index, T item) {
    switch (op) {
      case Operation::Add:
        items_.push_back(std::move(item));
        Notify(op, items_.size() - 1, T{}, items_.back());
        break;
      case Operation::Clear:
        items_.clear();
        Notify(op, 0, T{}, T{});
        break;
      case Operation::Insert:
        // The index comes from the wire. One equal to the size is valid and appends, as in the
        // local Insert.
        if (index > items_.size())
          throw WireReadError("SyncList: insert at " + std::to_string(index) + " past the end");
        items_.insert(items_.begin() + index, item);
        Notify(op, index, T{}, item);
        break;
      case Operation::RemoveAt: {
        // The old value is moved out before the erase so that the callback can still receive it.
        T old = std::move(items_[CheckIndex(index)]);
        items_.erase(items_.begin() + index);
        Notify(op, index, old, T{});
        break;
      }
      case Operation::Set: {
        T old = std::exchange(items_[CheckIndex(index)], item);
        Notify(op, index, old, item);
        break;
      }
    }
  }
  struct Change {
    Operation op;
    uint32_t index;
    T item;
  };
  // Called after the vector has changed. While recording is off the edit stands, but it is not
  // queued and does not mark the object dirty.
  void Record(Operation op, std::size_t index, const T& item) {
    Touch();  // every change made on this side passes here, recorded or not
    if (!IsRecording()) return;
    // Queues a copy, so a later Set at the same index does not alter what an earlier operation
    // sends.
    changes_.push_back(Change{op, static_cast<uint32_t>(index), item});
    SetDirty();
  }
  // Guards indices from the wire and returns the index so that it can be used inside the
  // subscript. In a list of 3, index 2 passes and 3 throws.
  uint32_t CheckIndex(uint32_t index) const {
    if (index >= items_.size()) throw WireReadError("SyncList: index " + std::to_string(index) + " out of range");
    return index;
  }
  void Notify(Operation op, std::size_t index, const T& oldItem, const T& newItem) {
    Touch();  // as every change applied from the wire passes here
    if (Callback) Callback(op, static_cast<int>(index), oldItem, newItem);
  }

  std::vector<T> items_;
  std::vector<Change> changes_;
};

}  // namespace platform
