#pragma once
// The generic wire forms behind NetworkWriter::Write<T> and NetworkReader::Read<T>:
//
//   bool, integers, floats, enumerations   raw little-endian (an enumeration as its underlying type)
//   platform::Str, std::string             u16 0 = null, else N + 1 and N bytes of strict UTF-8
//   ByteArray, std::span<const uint8_t>    u32 0 = null, else count + 1 and the bytes
//   platform::List<T>, std::vector<T>      i32 -1 = null (any negative reads as null), else the count
//                                          and the elements; a std::vector is never null
//   std::optional<T>                       u8 0 = none, else 1 and the value
//   DateTime                               f64 OLE Automation date
//   engine value types                     their components (Vector2: x y, Quaternion: x y z w, ...)
//   record by value (struct, message)      its wire fields inline: own fields, then the base's
//   std::shared_ptr<record> (class)        bool presence flag, then the fields
//
// A type with a hand-written form specialises WireCodec<T> with
//   static void Write(NetworkWriter&, const T&);  static T Read(NetworkReader&);
// and optionally `static constexpr std::size_t kMinWireSize` (the fewest bytes a value takes), which
// lets list readers refuse hostile counts early.
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/engine/Vector.h"
#include "platform/records/DateTime.h"
#include "platform/records/Fields.h"
#include "platform/replication/NetworkReader.h"
#include "platform/replication/NetworkWriter.h"

namespace platform {

template <class T, class = void>
struct WireCodec;

template <class T>
concept HasWireCodec = requires(NetworkWriter& w, NetworkReader& r, const T& v) {
  WireCodec<T>::Write(w, v);
  { WireCodec<T>::Read(r) } -> std::convertible_to<T>;
};

namespace wire {

template <class T>
using IsVector = platform::IsStdVector<T>;
using platform::IsOptional;

template <class T>
inline constexpr bool kIsClassRecord = false;
template <class T>
inline constexpr bool kIsClassRecord<std::shared_ptr<T>> = Record<T>;

template <class T>
struct Unsupported : std::false_type {};

// A readable name of a type for error texts.
template <class T>
std::string TypeName() {
  if constexpr (Record<T>)
    return std::string(T::RecordName());
  else if constexpr (std::is_same_v<T, Str> || std::is_same_v<T, std::string>)
    return "string";
  else if constexpr (std::is_same_v<T, int32_t>)
    return "int32";
  else if constexpr (kIsClassRecord<T>)
    return TypeName<typename T::element_type>();
  else
    return typeid(T).name();
}

// The fewest bytes a value of T takes on the wire; 0 when it may take none or is not known.
template <class T>
constexpr std::size_t MinSize();

template <Record T>
constexpr std::size_t RecordMinSize() {
  std::size_t n = 0;
  std::apply(
      [&n](const auto&... f) {
        ((n += (f.flags & kNotOnWire) ? 0 : MinSize<typename std::remove_cvref_t<decltype(f)>::Member>()), ...);
      },
      T::RecordFields());
  if constexpr (!std::is_void_v<typename T::RecordBase>) n += RecordMinSize<typename T::RecordBase>();
  return n;
}

template <class T>
constexpr std::size_t MinSize() {
  if constexpr (HasWireCodec<T>) {
    if constexpr (requires { WireCodec<T>::kMinWireSize; })
      return WireCodec<T>::kMinWireSize;
    else
      return 0;
  } else if constexpr (std::is_enum_v<T> || std::is_arithmetic_v<T>) {
    return sizeof(T);
  } else if constexpr (std::is_same_v<T, Str> || std::is_same_v<T, std::string>) {
    return 2;
  } else if constexpr (std::is_same_v<T, ByteArray>) {
    return 4;
  } else if constexpr (IsList<T>::value || IsVector<T>::value) {
    return 4;
  } else if constexpr (IsOptional<T>::value || kIsClassRecord<T>) {
    return 1;
  } else if constexpr (Record<T>) {
    return RecordMinSize<T>();
  } else {
    return 0;
  }
}

[[noreturn]] void ThrowCountOverLimit(const std::string& typeName, std::size_t count, bool reading);
[[noreturn]] void ThrowCountOverData(const std::string& typeName, std::size_t count, std::size_t remaining);

template <class T>
void WriteValue(NetworkWriter& w, const T& v);
template <class T>
T ReadValue(NetworkReader& r);

template <class E, class C>
void WriteElements(NetworkWriter& w, const C& items) {
  if (items.size() > kMaxCollectionCount) ThrowCountOverLimit(TypeName<E>(), items.size(), false);
  w.WriteInt(static_cast<int32_t>(items.size()));
  for (const auto& e : items) WriteValue<E>(w, e);
}

// Reads `count` elements into `out`, allocating no more than the remaining bytes can hold.
template <class E, class C>
void ReadElements(NetworkReader& r, int32_t count, C& out) {
  const auto n = static_cast<std::size_t>(count);
  if (n > kMaxCollectionCount) ThrowCountOverLimit(TypeName<E>(), n, true);
  constexpr std::size_t kMin = MinSize<E>();
  if constexpr (kMin > 0) {
    if (n > r.Remaining() / kMin) ThrowCountOverData(TypeName<E>(), n, r.Remaining());
    out.reserve(n);
  }
  for (std::size_t i = 0; i < n; ++i) out.push_back(ReadValue<E>(r));
}

template <Record T>
void WriteFields(NetworkWriter& w, const T& obj) {
  ForEachField(obj, [&w](std::string_view, const auto& value, uint32_t flags) {
    if (!(flags & kNotOnWire)) WriteValue<std::remove_cvref_t<decltype(value)>>(w, value);
  });
}

template <Record T>
void ReadFields(NetworkReader& r, T& obj) {
  NetworkReader::DepthScope depth(r);
  ForEachField(obj, [&r](std::string_view, auto& value, uint32_t flags) {
    if (!(flags & kNotOnWire)) value = ReadValue<std::remove_cvref_t<decltype(value)>>(r);
  });
}

void WriteDateTime(NetworkWriter& w, DateTime v);
DateTime ReadDateTime(NetworkReader& r);

template <class T>
void WriteValue(NetworkWriter& w, const T& v) {
  if constexpr (HasWireCodec<T>) {
    WireCodec<T>::Write(w, v);
  } else if constexpr (std::is_same_v<T, bool>) {
    w.WriteBool(v);
  } else if constexpr (std::is_enum_v<T>) {
    w.WriteBlittable(static_cast<std::underlying_type_t<T>>(v));
  } else if constexpr (std::is_arithmetic_v<T>) {
    w.WriteBlittable(v);
  } else if constexpr (std::is_same_v<T, Str>) {
    w.WriteString(v);
  } else if constexpr (std::is_same_v<T, std::string>) {
    w.WriteString(std::string_view(v));
  } else if constexpr (std::is_same_v<T, ByteArray>) {
    w.WriteBytesAndSize(v);
  } else if constexpr (std::is_same_v<T, std::span<const uint8_t>>) {
    w.WriteBytesAndSize(v);
  } else if constexpr (IsList<T>::value) {
    if (v.IsNull())
      w.WriteInt(-1);
    else
      WriteElements<typename T::value_type>(w, v);
  } else if constexpr (IsVector<T>::value) {
    WriteElements<typename T::value_type>(w, v);
  } else if constexpr (IsOptional<T>::value) {
    w.WriteByte(v.has_value() ? 1 : 0);
    if (v) WriteValue<typename T::value_type>(w, *v);
  } else if constexpr (std::is_same_v<T, DateTime>) {
    WriteDateTime(w, v);
  } else if constexpr (std::is_same_v<T, Vector2>) {
    w.WriteFloat(v.x);
    w.WriteFloat(v.y);
  } else if constexpr (std::is_same_v<T, Vector2Int>) {
    w.WriteInt(v.x);
    w.WriteInt(v.y);
  } else if constexpr (std::is_same_v<T, Vector3>) {
    w.WriteFloat(v.x);
    w.WriteFloat(v.y);
    w.WriteFloat(v.z);
  } else if constexpr (std::is_same_v<T, Vector3Int>) {
    w.WriteInt(v.x);
    w.WriteInt(v.y);
    w.WriteInt(v.z);
  } else if constexpr (std::is_same_v<T, Quaternion>) {
    w.WriteFloat(v.x);
    w.WriteFloat(v.y);
    w.WriteFloat(v.z);
    w.WriteFloat(v.w);
  } else if constexpr (std::is_same_v<T, Color>) {
    w.WriteFloat(v.r);
    w.WriteFloat(v.g);
    w.WriteFloat(v.b);
    w.WriteFloat(v.a);
  } else if constexpr (std::is_same_v<T, Color32>) {
    w.WriteByte(v.r);
    w.WriteByte(v.g);
    w.WriteByte(v.b);
    w.WriteByte(v.a);
  } else if constexpr (std::is_same_v<T, Rect>) {
    w.WriteFloat(v.x);
    w.WriteFloat(v.y);
    w.WriteFloat(v.width);
    w.WriteFloat(v.height);
  } else if constexpr (kIsClassRecord<T>) {
    w.WriteBool(v != nullptr);
    if (v) WriteFields(w, *v);
  } else if constexpr (Record<T>) {
    WriteFields(w, v);
  } else {
    static_assert(Unsupported<T>::value, "this type has no wire form: give it a field list or a WireCodec");
  }
}

template <class T>
T ReadValue(NetworkReader& r) {
  if constexpr (HasWireCodec<T>) {
    return WireCodec<T>::Read(r);
  } else if constexpr (std::is_same_v<T, bool>) {
    return r.ReadBool();
  } else if constexpr (std::is_enum_v<T>) {
    return static_cast<T>(r.ReadBlittable<std::underlying_type_t<T>>());
  } else if constexpr (std::is_arithmetic_v<T>) {
    return r.ReadBlittable<T>();
  } else if constexpr (std::is_same_v<T, Str>) {
    return r.ReadString();
  } else if constexpr (std::is_same_v<T, std::string>) {
    return std::string(r.ReadString());  // a null text reads as empty where null cannot be held
  } else if constexpr (std::is_same_v<T, ByteArray>) {
    return r.ReadBytesAndSize();
  } else if constexpr (std::is_same_v<T, std::span<const uint8_t>>) {
    std::span<const uint8_t> s;
    r.ReadBytesSegment(s);
    return s;
  } else if constexpr (IsList<T>::value || IsVector<T>::value) {
    NetworkReader::DepthScope depth(r);
    const int32_t count = r.ReadInt();
    if (count < 0) {
      if constexpr (IsList<T>::value)
        return T(nullptr);
      else
        return T{};  // null where null cannot be held: empty
    }
    T out;
    ReadElements<typename T::value_type>(r, count, out);
    return out;
  } else if constexpr (IsOptional<T>::value) {
    if (r.ReadByte() == 0) return std::nullopt;
    return ReadValue<typename T::value_type>(r);
  } else if constexpr (std::is_same_v<T, DateTime>) {
    return ReadDateTime(r);
  } else if constexpr (std::is_same_v<T, Vector2>) {
    Vector2 v;
    v.x = r.ReadFloat();
    v.y = r.ReadFloat();
    return v;
  } else if constexpr (std::is_same_v<T, Vector2Int>) {
    Vector2Int v;
    v.x = r.ReadInt();
    v.y = r.ReadInt();
    return v;
  } else if constexpr (std::is_same_v<T, Vector3>) {
    Vector3 v;
    v.x = r.ReadFloat();
    v.y = r.ReadFloat();
    v.z = r.ReadFloat();
    return v;
  } else if constexpr (std::is_same_v<T, Vector3Int>) {
    Vector3Int v;
    v.x = r.ReadInt();
    v.y = r.ReadInt();
    v.z = r.ReadInt();
    return v;
  } else if constexpr (std::is_same_v<T, Quaternion>) {
    Quaternion v;
    v.x = r.ReadFloat();
    v.y = r.ReadFloat();
    v.z = r.ReadFloat();
    v.w = r.ReadFloat();
    return v;
  } else if constexpr (std::is_same_v<T, Color>) {
    Color v;
    v.r = r.ReadFloat();
    v.g = r.ReadFloat();
    v.b = r.ReadFloat();
    v.a = r.ReadFloat();
    return v;
  } else if constexpr (std::is_same_v<T, Color32>) {
    Color32 v;
    v.r = r.ReadByte();
    v.g = r.ReadByte();
    v.b = r.ReadByte();
    v.a = r.ReadByte();
    return v;
  } else if constexpr (std::is_same_v<T, Rect>) {
    Rect v;
    v.x = r.ReadFloat();
    v.y = r.ReadFloat();
    v.width = r.ReadFloat();
    v.height = r.ReadFloat();
    return v;
  } else if constexpr (kIsClassRecord<T>) {
    if (!r.ReadBool()) return nullptr;
    auto obj = std::make_shared<typename T::element_type>();
    ReadFields(r, *obj);
    return obj;
  } else if constexpr (Record<T>) {
    T obj{};
    ReadFields(r, obj);
    return obj;
  } else {
    static_assert(Unsupported<T>::value, "this type has no wire form: give it a field list or a WireCodec");
  }
}

}  // namespace wire

template <class T>
void NetworkWriter::Write(const T& value) {
  wire::WriteValue<T>(*this, value);
}

template <class T>
T NetworkReader::Read() {
  return wire::ReadValue<T>(*this);
}

template <class T>
void NetworkReader::ReadInto(T& out) {
  out = wire::ReadValue<T>(*this);
}

}  // namespace platform
