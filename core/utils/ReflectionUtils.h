#pragma once
// What the data utilities know about record types beyond their field lists: the full name of a type
// as the platform writes it ("System.Int32", "KDR.DataModels.BaseModels.Card", "System.Int32[]"),
// the description of a record's fields with their member texts ("System.Int32 level"), the text of
// a value, the general conversions of values and texts, and the record map of a record.
//
// Lists (platform::List) and arrays (std::vector) are both named "<element>[]". In a record map a
// platform::List becomes an index map ("0", "1", ...) or, for model records, a list of record maps;
// a std::vector becomes an array of values.
#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "core/utils/EnumNames.h"
#include "core/utils/RecordValue.h"
#include "core/utils/TypeName.h"
#include "platform/engine/Vector.h"
#include "platform/records/DateTime.h"
#include "platform/records/Fields.h"
#include "platform/records/Nullable.h"

namespace KDR::DataModel::Utils {

// A record that gives its own JSON text: the models of the data layer.
template <class T>
concept ModelRecord = platform::Record<T> && requires(const T& t) {
  { t.ToJson() } -> std::convertible_to<std::string>;
};

namespace detail {

template <class T>
using IsVector = platform::IsStdVector<T>;
using platform::IsOptional;
template <class T>
using IsMap = platform::IsStringMap<T>;

template <class T>
inline constexpr bool kIsVectorValue = std::is_same_v<T, platform::Vector2> ||
                                       std::is_same_v<T, platform::Vector2Int> || std::is_same_v<T, platform::Vector3>;

template <class T>
inline constexpr bool kIsText = std::is_same_v<T, platform::Str> || std::is_same_v<T, std::string>;

template <class T>
inline constexpr bool kIsSequence = platform::IsList<T>::value || IsVector<T>::value;

// A list element that is a model record, held by value or shared.
template <class E>
inline constexpr bool kIsModelElement = ModelRecord<E>;
template <class E>
inline constexpr bool kIsModelElement<std::shared_ptr<E>> = ModelRecord<E>;

// A record held by value or shared.
template <class E>
inline constexpr bool kIsRecordElement = platform::Record<E>;
template <class E>
inline constexpr bool kIsRecordElement<std::shared_ptr<E>> = platform::Record<E>;

// "ns::Name" as "ns.Name", without "(anonymous namespace)::".
std::string DottedName(std::string cppName);

std::string PrimitiveTypeName(bool isSigned, std::size_t size, bool isFloat);

// Visits the field descriptors (platform::Field) of T, own fields first, then the base's.
template <class T, class Fn>
void ForEachFieldDescriptor(Fn& fn) {
  std::apply([&](const auto&... f) { (fn(f), ...); }, T::RecordFields());
  if constexpr (!std::is_void_v<typename T::RecordBase>) ForEachFieldDescriptor<typename T::RecordBase>(fn);
}

}  // namespace detail

// The full name of a class or enumeration: "KDR.DataModels.BaseModels.Card".
template <class T>
const std::string& QualifiedTypeName() {
  static const std::string name = detail::DottedName(TypeFullName<T>());
  return name;
}

// The platform's name of a field type.
template <class V>
std::string TypeName() {
  if constexpr (std::is_same_v<V, bool>) {
    return "System.Boolean";
  } else if constexpr (std::is_integral_v<V> || std::is_floating_point_v<V>) {
    return detail::PrimitiveTypeName(std::is_signed_v<V>, sizeof(V), std::is_floating_point_v<V>);
  } else if constexpr (detail::kIsText<V>) {
    return "System.String";
  } else if constexpr (std::is_same_v<V, platform::DateTime>) {
    return "System.DateTime";
  } else if constexpr (std::is_same_v<V, platform::TimeSpan>) {
    return "System.TimeSpan";
  } else if constexpr (detail::kIsSequence<V>) {
    return TypeName<typename V::value_type>() + "[]";
  } else if constexpr (platform::IsSharedPtr<V>::value) {
    return TypeName<typename V::element_type>();
  } else if constexpr (detail::IsOptional<V>::value) {
    return "System.Nullable`1[" + TypeName<typename V::value_type>() + "]";
  } else if constexpr (detail::IsMap<V>::value) {
    return "System.Collections.Generic.Dictionary`2[" + TypeName<typename V::key_type>() + "," +
           TypeName<typename V::mapped_type>() + "]";
  } else {
    return QualifiedTypeName<V>();
  }
}

// One field of a record's description.
struct FieldInfo {
  std::string name;
  std::string typeName;  // TypeName of the field's type
  uint32_t flags = platform::kFieldNone;
  bool Has(uint32_t f) const { return (flags & f) != 0; }
  // "<type name> <field name>", the member text of the field.
  std::string MemberText() const { return typeName + " " + name; }
};

// The fields of T, own fields in declaration order, then the base's.
template <platform::Record T>
const std::vector<FieldInfo>& DescribeFields() {
  static const std::vector<FieldInfo> fields = [] {
    std::vector<FieldInfo> out;
    auto add = [&](const auto& f) {
      using M = typename std::decay_t<decltype(f)>::Member;
      out.push_back(FieldInfo{std::string(f.name), TypeName<M>(), f.flags});
    };
    detail::ForEachFieldDescriptor<T>(add);
    return out;
  }();
  return fields;
}

// The words of a member text, split at every space (two spaces give an empty word).
std::vector<std::string> SplitMemberText(std::string_view memberText);

// Calls fn(value, flags) on the first field of `obj` named `name`; false when there is none.
template <platform::Record T, class Fn>
bool VisitField(T& obj, std::string_view name, Fn&& fn) {
  bool found = false;
  platform::ForEachField(obj, [&](std::string_view n, auto& value, uint32_t flags) {
    if (found || n != name) return;
    found = true;
    fn(value, flags);
  });
  return found;
}

// ---- the general conversions of the platform (invariant culture)
// Texts: surrounding white space is allowed; integers take an optional sign and digits only; floating
// point takes a sign, digits with ',' groups, a fraction, an exponent, "NaN" and "Infinity"; booleans
// are "True"/"False" in any case; date-times are the round-trip form. None when the text does not
// convert or the number does not fit.
std::optional<int64_t> TextToInt64(std::string_view text);
std::optional<uint64_t> TextToUInt64(std::string_view text);
std::optional<double> TextToDouble(std::string_view text);
std::optional<bool> TextToBool(std::string_view text);
std::optional<platform::DateTime> TextToDateTime(std::string_view text);
// Values: a fraction becomes an integer rounded half to even; booleans are 1 and 0 and numbers are
// true when not zero; texts convert as above; a date-time converts only to a date-time.
std::optional<int64_t> ValueToInt64(const RecordValue& v);
std::optional<uint64_t> ValueToUInt64(const RecordValue& v);
std::optional<double> ValueToDouble(const RecordValue& v);
std::optional<bool> ValueToBool(const RecordValue& v);
std::optional<platform::DateTime> ValueToDateTime(const RecordValue& v);

// Converts `v` to the number, boolean or date-time type N; false (and `out` untouched) when it does
// not convert or does not fit.
template <class N>
bool ConvertValue(const RecordValue& v, N& out) {
  if constexpr (std::is_same_v<N, bool>) {
    auto b = ValueToBool(v);
    if (!b) return false;
    out = *b;
  } else if constexpr (std::is_floating_point_v<N>) {
    auto d = ValueToDouble(v);
    if (!d) return false;
    out = static_cast<N>(*d);
  } else if constexpr (std::is_integral_v<N> && std::is_signed_v<N>) {
    auto i = ValueToInt64(v);
    if (!i || *i < static_cast<int64_t>(std::numeric_limits<N>::min()) ||
        *i > static_cast<int64_t>(std::numeric_limits<N>::max()))
      return false;
    out = static_cast<N>(*i);
  } else if constexpr (std::is_integral_v<N>) {
    auto u = ValueToUInt64(v);
    if (!u || *u > static_cast<uint64_t>(std::numeric_limits<N>::max())) return false;
    out = static_cast<N>(*u);
  } else if constexpr (std::is_same_v<N, platform::DateTime>) {
    auto d = ValueToDateTime(v);
    if (!d) return false;
    out = *d;
  } else {
    static_assert(sizeof(N) == 0, "not a number, boolean or date-time type");
  }
  return true;
}

// The member named by a text (a member name, case-sensitive, or a number); a number that names no
// member is kept as it is.
template <class E>
requires std::is_enum_v<E> std::optional<E> EnumFromText(std::string_view text) {
  if constexpr (GameEnum<E>) {
    if (auto named = EnumParse<E>(text)) return named;
  }
  using U = std::underlying_type_t<E>;
  U n{};
  if (!ConvertValue(RecordValue(std::string(text)), n)) return std::nullopt;
  return static_cast<E>(n);
}

std::string DateTimeText(platform::DateTime v);
std::string NumberText(double v);
std::string NumberText(float v);

// The text of a value as the platform's ToString gives it: numbers in decimal (floating point as the
// shortest round-trip text), booleans "True"/"False", texts as they are (a null text is empty),
// enumerations by member name, date-times in the round-trip form, records and collections by their
// type name.
template <class V>
std::string ValueText(const V& v) {
  if constexpr (std::is_same_v<V, bool>) {
    return v ? "True" : "False";
  } else if constexpr (std::is_integral_v<V>) {
    return std::to_string(v);
  } else if constexpr (std::is_floating_point_v<V>) {
    return NumberText(v);
  } else if constexpr (detail::kIsText<V>) {
    return std::string(v);
  } else if constexpr (std::is_enum_v<V>) {
    if constexpr (GameEnum<V>)
      return EnumName(v);
    else
      return std::to_string(static_cast<std::underlying_type_t<V>>(v));
  } else if constexpr (std::is_same_v<V, platform::DateTime>) {
    return DateTimeText(v);
  } else if constexpr (platform::IsSharedPtr<V>::value) {
    return v ? ValueText(*v) : std::string();
  } else if constexpr (detail::IsOptional<V>::value) {
    return v ? ValueText(*v) : std::string();
  } else if constexpr (detail::kIsVectorValue<V>) {
    std::string out = "(" + NumberText(v.x) + ", " + NumberText(v.y);
    if constexpr (std::is_same_v<V, platform::Vector3>) out += ", " + NumberText(v.z);
    return out + ")";
  } else {
    return TypeName<V>();
  }
}

// ---- the record map of a record
template <platform::Record T>
RecordMap RecordToMap(const T& obj, bool withNotSerialized);

// The value of a list element or map entry: the element itself (an enumeration as its number, a
// record as its record map).
template <class V>
RecordValue ElementToValue(const V& v);

// The entry of a field in a record map: a record (and an enumeration, whose one field is "value__")
// becomes a nested record map; a platform::List of model records a list of record maps; any other
// platform::List an index map; a std::vector an array; the rest the value itself.
template <class V>
RecordValue FieldToValue(const V& v) {
  if constexpr (std::is_enum_v<V>) {
    RecordMap m;
    m.Append("value__", static_cast<std::underlying_type_t<V>>(v));
    return m;
  } else if constexpr (platform::Record<V>) {
    return RecordToMap(v, false);
  } else if constexpr (platform::IsSharedPtr<V>::value) {
    if (!v) return RecordValue();
    return FieldToValue(*v);
  } else if constexpr (detail::IsOptional<V>::value) {
    if (!v) return RecordValue();
    return FieldToValue(*v);
  } else if constexpr (platform::IsList<V>::value) {
    if (v.IsNull()) return RecordValue();
    using E = typename V::value_type;
    if constexpr (detail::kIsModelElement<E>) {
      RecordValue::MapList out;
      out.reserve(v.size());
      for (const auto& e : v) {
        if constexpr (platform::IsSharedPtr<E>::value)
          out.push_back(e ? RecordToMap(*e, false) : RecordMap());
        else
          out.push_back(RecordToMap(e, false));
      }
      return out;
    } else {
      RecordMap out;
      for (std::size_t i = 0; i < v.size(); ++i) out.Append(std::to_string(i), ElementToValue(v[i]));
      return out;
    }
  } else if constexpr (detail::IsVector<V>::value) {
    RecordValue::Array out;
    out.reserve(v.size());
    for (const auto& e : v) out.push_back(ElementToValue(e));
    return out;
  } else if constexpr (detail::IsMap<V>::value) {
    RecordMap out;
    for (const auto& [k, val] : v) out.Set(ValueText(k), ElementToValue(val));
    return out;
  } else if constexpr (detail::kIsVectorValue<V>) {
    RecordMap out;
    out.Append("x", v.x);
    out.Append("y", v.y);
    if constexpr (std::is_same_v<V, platform::Vector3>) out.Append("z", v.z);
    return out;
  } else if constexpr (std::is_same_v<V, platform::Str>) {
    if (v.IsNull()) return RecordValue();
    return RecordValue(v.str());
  } else if constexpr (std::is_same_v<V, std::string> || std::is_arithmetic_v<V> ||
                       std::is_same_v<V, platform::DateTime>) {
    return RecordValue(v);
  } else {
    static_assert(sizeof(V) == 0, "no record map form for this field type");
  }
}

template <class V>
RecordValue ElementToValue(const V& v) {
  if constexpr (std::is_enum_v<V>) {
    return RecordValue(static_cast<std::underlying_type_t<V>>(v));
  } else if constexpr (platform::Record<V>) {
    return RecordToMap(v, false);
  } else if constexpr (platform::IsSharedPtr<V>::value) {
    if (!v) return RecordValue();
    return ElementToValue(*v);
  } else {
    return FieldToValue(v);
  }
}

template <platform::Record T>
RecordMap RecordToMap(const T& obj, bool withNotSerialized) {
  RecordMap out;
  platform::ForEachField(obj, [&](std::string_view name, const auto& value, uint32_t flags) {
    if ((flags & platform::kNotSerialized) && !withNotSerialized) return;
    if (flags & platform::kSecret) return;
    if (out.Contains(name)) return;  // a field hidden by a derived one of the same name
    out.Append(std::string(name), FieldToValue(value));
  });
  return out;
}

}  // namespace KDR::DataModel::Utils
