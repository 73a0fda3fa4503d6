#pragma once
// One field list per record, written next to its fields in declaration order. It drives the wire
// writer and reader, the JSON writer and reader, field copy and test equality:
//
//   struct Equipment : BaseModel {
//     int32_t id = -1;
//     platform::Str itemId;
//     GAME_RECORD(Equipment, BaseModel,
//       GAME_FIELD(id),
//       GAME_FIELD(itemId))
//   };
//
// A record without a base names `void`. Visiting order is the record's own fields, then its base's,
// then the base's base: the order of the wire and of JSON.
//
// Every data member is on the list: scripts/check-fields fails on one that is not, unless its line
// says why it is left out (`mutable int32_t total_ = 0;  // unlisted: recomputed on read`).
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/records/Nullable.h"

namespace platform {

enum FieldFlags : uint32_t {
  kFieldNone = 0,
  kNotSerialized = 1u << 0,  // left out of JSON and of record maps
  kNotOnWire = 1u << 1,      // left out of the wire form (a property's hidden storage)
  kCustomData = 1u << 2,     // the custom-data mark of account and character records
  kConstant = 1u << 3,       // never written by field copy
  // A secret (a PIN, a password hash): kept in stored JSON, left out of record maps and of the JSON
  // written under a JsonForClients scope (what is sent to players or logged).
  kSecret = 1u << 4,
};

template <class C, class M>
struct Field {
  using Class = C;
  using Member = M;
  std::string_view name;
  M C::*member;
  uint32_t flags;
  bool Has(uint32_t f) const { return (flags & f) != 0; }
};

template <class C, class M>
constexpr Field<C, M> MakeField(M C::*member, std::string_view name, uint32_t flags = kFieldNone) {
  return Field<C, M>{name, member, flags};
}

#define GAME_RECORD(Type, Base, ...)                               \
  using RecordBase = Base;                                         \
  static constexpr std::string_view RecordName() { return #Type; } \
  static constexpr auto RecordFields() {                           \
    using Self [[maybe_unused]] = Type;                            \
    return std::make_tuple(__VA_ARGS__);                           \
  }

#define GAME_FIELD(name, ...) ::platform::MakeField(&Self::name, #name __VA_OPT__(, ) __VA_ARGS__)

template <class T>
concept Record = requires {
  T::RecordFields();
  typename T::RecordBase;
};

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

template <class T>
struct IsList : std::false_type {};
template <class T>
struct IsList<List<T>> : std::true_type {};

template <class T>
struct IsStdVector : std::false_type {};
template <class T, class A>
struct IsStdVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
// Maps whose keys are written as member names (texts, numbers, enumerations).
template <class T>
struct IsStringMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsStringMap<std::map<K, V, C, A>> : std::true_type {};
template <class K, class V, class H, class E, class A>
struct IsStringMap<std::unordered_map<K, V, H, E, A>> : std::true_type {};

namespace detail {
template <class T, class Obj, class Fn>
void VisitOwn(Obj& obj, Fn& fn) {
  std::apply([&](const auto&... f) { (fn(f.name, obj.*(f.member), f.flags), ...); }, T::RecordFields());
}
}  // namespace detail

// fn(std::string_view name, Member& value, uint32_t flags) for every field, own then base.
template <Record T, class Fn>
void ForEachField(T& obj, Fn&& fn) {
  detail::VisitOwn<T>(obj, fn);
  if constexpr (!std::is_void_v<typename T::RecordBase>) ForEachField<typename T::RecordBase>(obj, fn);
}
template <Record T, class Fn>
void ForEachField(const T& obj, Fn&& fn) {
  detail::VisitOwn<T>(obj, fn);
  if constexpr (!std::is_void_v<typename T::RecordBase>)
    ForEachField<typename T::RecordBase>(static_cast<const typename T::RecordBase&>(obj), fn);
}

// fn(std::string_view name, Member& a, const Member& b, uint32_t flags) over two records of one type.
template <Record T, class Fn>
void ForEachFieldPair(T& a, const T& b, Fn&& fn) {
  std::apply([&](const auto&... f) { (fn(f.name, a.*(f.member), b.*(f.member), f.flags), ...); }, T::RecordFields());
  if constexpr (!std::is_void_v<typename T::RecordBase>)
    ForEachFieldPair<typename T::RecordBase>(a, static_cast<const typename T::RecordBase&>(b), fn);
}

template <Record T>
constexpr std::size_t FieldCount() {
  constexpr std::size_t own = std::tuple_size_v<decltype(T::RecordFields())>;
  if constexpr (std::is_void_v<typename T::RecordBase>)
    return own;
  else
    return own + FieldCount<typename T::RecordBase>();
}

// Deep equality over the field lists: nested records, shared records and lists compare by value.
template <class V>
bool FieldEquals(const V& a, const V& b);

template <Record T>
bool RecordEquals(const T& a, const T& b) {
  bool same = true;
  ForEachFieldPair(const_cast<T&>(a), b, [&](std::string_view, const auto& x, const auto& y, uint32_t) {
    if (same && !FieldEquals(x, y)) same = false;
  });
  return same;
}

template <class V>
bool FieldEquals(const V& a, const V& b) {
  if constexpr (Record<V>) {
    return RecordEquals(a, b);
  } else if constexpr (IsSharedPtr<V>::value) {
    using E = typename V::element_type;
    if (!a || !b) return !a && !b;
    if constexpr (Record<E>)
      return RecordEquals(*a, *b);
    else
      return *a == *b;
  } else if constexpr (IsList<V>::value) {
    if (a.IsNull() != b.IsNull() || a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (!FieldEquals(a[i], b[i])) return false;
    return true;
  } else {
    return a == b;
  }
}

namespace detail {
// fn(std::string_view name, uint32_t flags) for every field of T, own then base, with no record.
template <Record T, class Fn>
void ForEachFieldName(Fn& fn) {
  std::apply([&](const auto&... f) { (fn(f.name, f.flags), ...); }, T::RecordFields());
  if constexpr (!std::is_void_v<typename T::RecordBase>) ForEachFieldName<typename T::RecordBase>(fn);
}

// Whether two fields of T (own or base) share a name.
template <Record T>
bool HasRepeatedFieldName() {
  static const bool repeated = [] {
    std::vector<std::string_view> names;
    auto add = [&](std::string_view name, uint32_t) { names.push_back(name); };
    ForEachFieldName<T>(add);
    std::sort(names.begin(), names.end());
    return std::adjacent_find(names.begin(), names.end()) != names.end();
  }();
  return repeated;
}

template <Record D, Record S>
void CopyObjectSkipping(D& dst, const S& src, std::initializer_list<const void*> skipped) {
  if constexpr (std::is_same_v<D, S>) {
    // One type with one field per name: by name is field by field, without the search.
    if (skipped.size() == 0 && !HasRepeatedFieldName<D>()) {
      bool copied = true;
      ForEachFieldPair(dst, src, [&](std::string_view, auto& dv, const auto& sv, uint32_t flags) {
        if (flags & kConstant) return;
        if constexpr (std::is_assignable_v<decltype(dv), decltype(sv)>)
          dv = sv;
        else
          copied = false;
      });
      if (copied) return;
    }
  }
  ForEachField(src, [&](std::string_view sname, const auto& sv, uint32_t) {
    ForEachField(dst, [&](std::string_view dname, auto& dv, uint32_t dflags) {
      if (dname != sname || (dflags & kConstant)) return;
      for (const void* s : skipped)
        if (s == static_cast<const void*>(&dv)) return;
      using DV = std::remove_reference_t<decltype(dv)>;
      using SV = std::remove_cvref_t<decltype(sv)>;
      if constexpr (std::is_arithmetic_v<DV> && std::is_arithmetic_v<SV> && !std::is_same_v<DV, SV>)
        throw std::invalid_argument("CopyObject: field '" + std::string(dname) + "' has another number type");
      else if constexpr (std::is_assignable_v<DV&, const SV&>)
        dv = sv;
      else
        throw std::invalid_argument("CopyObject: field '" + std::string(dname) + "' cannot hold the source value");
    });
  });
}
}  // namespace detail

// Field copy by name: every field of `src` whose name `dst` also has (and can hold) is assigned.
// Values are copied as they are: shared records stay shared. A field of the same name whose type
// cannot hold the value fails with std::invalid_argument.
template <Record D, Record S>
void CopyObject(D& dst, const S& src) {
  detail::CopyObjectSkipping(dst, src, {});
}

// CopyObject but for the named fields of `dst`, which keep their values:
//   CopyObjectExcept(copy, key, &KeyData::itemId);
template <Record D, Record S, class... Skipped>
void CopyObjectExcept(D& dst, const S& src, Skipped... skipped) {
  static_assert(sizeof...(Skipped) > 0, "name the fields to keep, or use CopyObject");
  static_assert((std::is_member_object_pointer_v<Skipped> && ...), "fields are named by member pointers");
  detail::CopyObjectSkipping(dst, src, {static_cast<const void*>(&(dst.*skipped))...});
}

}  // namespace platform
