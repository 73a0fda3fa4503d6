#pragma once
// A copy of a record that shares nothing its JSON reads with the original: the records it holds
// (by pointer, in lists, in maps) are copied too, so another thread can write the copy's JSON while
// the original goes on changing. The copy writes the same JSON as the original did when it was
// taken.
//
// Where a field holds something such a copy cannot reproduce exactly (a record held through a
// pointer to one of its bases, a value with a hand-written JSON form) there is no copy: the caller
// writes the record's JSON itself, at once.
//
// This header carries nlohmann-json (for the hand-written JSON forms): include it from .cpp files.
#include <memory>
#include <optional>
#include <type_traits>
#include <typeinfo>

#include "data/model/BaseModel.h"
#include "platform/engine/Vector.h"
#include "platform/records/DateTime.h"
#include "platform/records/Fields.h"
#include "platform/records/Json.h"
#include "platform/records/Nullable.h"

namespace KDR::Persistence {

namespace record_snapshot_detail {

template <class V>
bool OwnAll(V& value);

// Whether a record held through a pointer is of the pointer's own class: only then is a copy of
// that class the same record.
template <class E>
bool OfItsOwnClass(const E& record) {
  if constexpr (std::is_polymorphic_v<E>)
    return typeid(record) == typeid(E);
  else
    return true;
}

template <class E>
bool OwnPointee(std::shared_ptr<E>& pointer) {
  if (!pointer) return true;
  using Plain = std::remove_const_t<E>;
  if constexpr (std::is_abstract_v<Plain> || !std::is_copy_constructible_v<Plain>) {
    return false;
  } else {
    if (!OfItsOwnClass<Plain>(*pointer)) return false;
    auto copy = std::make_shared<Plain>(*pointer);
    if (!OwnAll(*copy)) return false;
    pointer = std::move(copy);
    return true;
  }
}

template <class V>
bool OwnAll(V& value) {
  if constexpr (std::is_const_v<V>) {
    return true;  // a constant field is the same in every record
  } else if constexpr (std::is_arithmetic_v<V> || std::is_enum_v<V> || std::is_same_v<V, platform::Str> ||
                       std::is_same_v<V, std::string> || std::is_same_v<V, platform::DateTime> ||
                       std::is_same_v<V, platform::Vector2> || std::is_same_v<V, platform::Vector2Int> ||
                       std::is_same_v<V, platform::Vector3>) {
    return true;  // copied by value already
  } else if constexpr (platform::HasJsonCodec<V> && !std::is_base_of_v<::KDR::DataModels::BaseModels::BaseModel, V>) {
    return false;  // its JSON form is its own: nothing says what it shares
  } else if constexpr (platform::Record<V>) {
    bool owned = true;
    platform::ForEachField(value, [&](std::string_view, auto& field, uint32_t flags) {
      if (owned && !(flags & platform::kNotSerialized)) owned = OwnAll(field);
    });
    return owned;
  } else if constexpr (platform::IsSharedPtr<V>::value) {
    return OwnPointee(value);
  } else if constexpr (platform::IsOptional<V>::value) {
    return !value || OwnAll(*value);
  } else if constexpr (platform::IsList<V>::value || platform::IsStdVector<V>::value) {
    for (auto& element : value)
      if (!OwnAll(element)) return false;
    return true;
  } else if constexpr (platform::IsStringMap<V>::value) {
    for (auto& [key, element] : value)
      if (!OwnAll(element)) return false;
    return true;
  } else {
    return false;
  }
}

}  // namespace record_snapshot_detail

// The copy, or null when the record holds something it cannot copy exactly (see above).
template <class T>
std::shared_ptr<T> RecordSnapshot(const T& record) {
  if constexpr (!platform::Record<T> || std::is_abstract_v<T> || !std::is_copy_constructible_v<T>) {
    return nullptr;
  } else {
    if (!record_snapshot_detail::OfItsOwnClass<T>(record)) return nullptr;
    auto copy = std::make_shared<T>(record);
    if (!record_snapshot_detail::OwnAll(*copy)) return nullptr;
    return copy;
  }
}

}  // namespace KDR::Persistence
