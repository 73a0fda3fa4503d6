#pragma once
// A table from objects' addresses to small values, for lookups on a frame's hot path where a
// node-based map would chase a pointer or two per lookup: open addressing in one array, at most
// half full. Nothing is removed; the table is cleared whole.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

template <class Key, class Value>
class AddressTable {
 public:
  // Empties the table, with room for `expected` keys before it grows.
  void Clear(std::size_t expected = 0) {
    std::size_t size = 16;
    while (size < expected * 2) size <<= 1;
    if (slots_.size() == size)
      std::fill(slots_.begin(), slots_.end(), Slot{});
    else
      slots_.assign(size, Slot{});
    held_ = 0;
  }

  // The key's value, made (a default Value) when the key is new.
  Value& operator[](const Key* key) {
    if ((held_ + 1) * 2 > slots_.size()) Grow();
    Slot& slot = slots_[SlotIndex(key)];
    if (!slot.key) {
      slot.key = key;
      ++held_;
    }
    return slot.value;
  }

  // Null when the key is not in the table.
  const Value* Find(const Key* key) const {
    if (slots_.empty()) return nullptr;
    const Slot& slot = slots_[SlotIndex(key)];
    return slot.key ? &slot.value : nullptr;
  }

  std::size_t size() const { return held_; }

 private:
  struct Slot {
    const Key* key = nullptr;
    Value value{};
  };

  // The key's slot, or the empty one it would take.
  std::size_t SlotIndex(const Key* key) const {
    const std::size_t mask = slots_.size() - 1;
    const auto hash = static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(key) * 0x9E3779B97F4A7C15ull) >> 32);
    for (std::size_t at = hash & mask;; at = (at + 1) & mask)
      if (slots_[at].key == key || !slots_[at].key) return at;
  }

  void Grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(std::max<std::size_t>(16, old.size() * 2), Slot{});
    for (const Slot& kept : old)
      if (kept.key) slots_[SlotIndex(kept.key)] = kept;
  }

  std::vector<Slot> slots_;
  std::size_t held_ = 0;
};

}  // namespace platform
