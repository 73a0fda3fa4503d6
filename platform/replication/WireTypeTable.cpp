/*
 * Keeps the process-wide table that maps a run-time type to its type-erased writer and reader.
 * Registrations pass through Add, which refuses a type already present, and lookups take the same
 * mutex. RegisterBuiltIns fills in the basic types once.
 */
#include "platform/replication/WireTypeTable.h"

#include <mutex>
#include <unordered_map>

namespace platform {
namespace {

// The mutex guards both containers; `order` keeps the names in registration order, which the hash
// map does not.
struct Table {
  std::mutex mutex;
  std::unordered_map<std::type_index, WireTypeEntry> entries;
  std::vector<std::string> order;
};

Table& table() {
  // Built on first use, so a registration during static initialisation still finds a constructed
  // table.
  static Table t;
  return t;
}

// Adds two entries per call: uint8_t as "System.Byte" and std::optional<uint8_t> as
// "System.Nullable`1<System.Byte>".
template <class T>
void RegisterWithNullable(std::string_view name) {
  WireTypeTable::Register<T>(name);
  WireTypeTable::Register<std::optional<T>>(std::string("System.Nullable`1<") + std::string(name) + ">");
}

}  // namespace

void WireTypeTable::Add(WireTypeEntry entry) {
  auto& t = table();
  std::lock_guard lock(t.mutex);
  // Checked before either container changes, so a refused type leaves no stray name in `order`.
  if (t.entries.count(entry.type))
    throw WireRegistrationError("WireTypeTable: the type " + entry.name + " already has a writer and reader");
  // The name is copied here because the next line moves the entry away.
  t.order.push_back(entry.name);
  t.entries.emplace(entry.type, std::move(entry));
}

const WireTypeEntry* WireTypeTable::Find(std::type_index type) {
  auto& t = table();
  std::lock_guard lock(t.mutex);
  auto it = t.entries.find(type);
  // The pointer outlives the lock: unordered_map elements stay in place through a rehash, and no
  // function here erases one.
  return it == t.entries.end() ? nullptr : &it->second;
}

std::size_t WireTypeTable::Count() {
  auto& t = table();
  std::lock_guard lock(t.mutex);
  return t.entries.size();
}

std::vector<std::string> WireTypeTable::Names() {
  auto& t = table();
  std::lock_guard lock(t.mutex);
  return t.order;
}

void WireTypeTable::RegisterBuiltIns() {
  static std::once_flag once;
  // Later calls skip the body; without this guard a second run would throw at the first duplicate.
  std::call_once(once, [] {
    RegisterWithNullable<uint8_t>("System.Byte");
    RegisterWithNullable<int8_t>("System.SByte");
    RegisterWithNullable<bool>("System.Boolean");
    RegisterWithNullable<int16_t>("System.Int16");
    RegisterWithNullable<uint16_t>("System.UInt16");
    RegisterWithNullable<int32_t>("System.Int32");
    RegisterWithNullable<uint32_t>("System.UInt32");
    RegisterWithNullable<int64_t>("System.Int64");
    RegisterWithNullable<uint64_t>("System.UInt64");
    RegisterWithNullable<float>("System.Single");
    RegisterWithNullable<double>("System.Double");
    RegisterWithNullable<DateTime>("System.DateTime");
    RegisterWithNullable<Vector2>("Vector2");
    RegisterWithNullable<Vector2Int>("Vector2Int");
    RegisterWithNullable<Vector3>("Vector3");
    RegisterWithNullable<Vector3Int>("Vector3Int");
    RegisterWithNullable<Quaternion>("Quaternion");
    RegisterWithNullable<Color>("Color");
    RegisterWithNullable<Color32>("Color32");
    RegisterWithNullable<Rect>("Rect");
    // Registered without an optional form; Str and ByteArray already have a null of their own on
    // the wire.
    Register<Str>("System.String");
    Register<std::string>("System.String (never null)");
    Register<ByteArray>("System.Byte[]");
  });
}

}  // namespace platform
