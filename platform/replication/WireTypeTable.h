#pragma once
// The per-type writer and reader table: one writer and one reader per type that crosses the wire,
// filled once at start (GeneratedNetworkCode::InitReadWriters) and read-only afterwards. The
// entries are the generic templates of WireCodec.h (or a type's hand-written WireCodec) behind a
// type-erased pair, so code that only knows a type at run time can still write and read it.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "platform/replication/WireCodec.h"

namespace platform {

class WireRegistrationError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

struct WireTypeEntry {
  std::string name;
  std::type_index type = typeid(void);
  void (*write)(NetworkWriter&, const void*) = nullptr;
  void (*read)(NetworkReader&, void*) = nullptr;
};

class WireTypeTable {
 public:
  // Adds T under `name`. A second registration of a type is refused with WireRegistrationError.
  template <class T>
  static void Register(std::string_view name) {
    Add(WireTypeEntry{std::string(name), typeid(T), &ErasedWrite<T>, &ErasedRead<T>});
  }
  template <class T>
  static bool Has() {
    return Find(typeid(T)) != nullptr;
  }
  static const WireTypeEntry* Find(std::type_index type);
  static std::size_t Count();
  static std::vector<std::string> Names();

  // The primitive, text, byte-array, date-time and engine value types, each also in its nullable
  // form. Idempotent.
  static void RegisterBuiltIns();

 private:
  static void Add(WireTypeEntry entry);
  template <class T>
  static void ErasedWrite(NetworkWriter& w, const void* v) {
    w.Write<T>(*static_cast<const T*>(v));
  }
  template <class T>
  static void ErasedRead(NetworkReader& r, void* out) {
    *static_cast<T*>(out) = r.Read<T>();
  }
};

}  // namespace platform
