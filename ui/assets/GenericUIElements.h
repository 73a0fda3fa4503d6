#pragma once
// A designer-filled look-up table from a key to a value (icons by kind, colours by rarity, ...).
#include <string>
#include <type_traits>

#include "platform/engine/Vector.h"
#include "platform/records/Nullable.h"

template <class TKey, class TValue>
struct GenericUIElement {
  std::string Name;  // labels the row for the designer only
  TKey Id{};
  TValue Value{};
};

template <class TKey, class TValue>
struct GenericUIElements {
  platform::List<GenericUIElement<TKey, TValue>> Icons;

  // The value of the first entry with that key, else the value type's default (for colours:
  // transparent black).
  TValue Find(const TKey& id) const {
    for (const auto& e : Icons)
      if (e.Id == id) return e.Value;
    if constexpr (std::is_same_v<TValue, platform::Color>)
      return platform::Color::clear();
    else
      return TValue{};
  }
};
