#pragma once
// JSON of records, driven by their field lists: one member per field under the field's own name,
// own fields then base fields, enumerations as numbers, null kept apart from empty. Readers leave
// missing members at their defaults and ignore unknown ones.
//
// This header carries nlohmann-json: include it from .cpp files only.
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/engine/Vector.h"
#include "platform/records/DateTime.h"
#include "platform/records/Fields.h"

namespace platform {

using Json = nlohmann::ordered_json;

class JsonReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Specialise for a type with a hand-written JSON form.
template <class T, class = void>
struct JsonCodec;

// The ISO 8601 round-trip form: "2024-03-05T09:07:08.25Z" (fraction trimmed, "Z" for UTC, the offset
// for local, nothing for unspecified).
std::string DateTimeToIso(DateTime v);
// Accepts that form; false when the text is not one.
bool DateTimeFromIso(std::string_view text, DateTime& out);
// A float as the shortest text that reads back to it, then as double: 0.1f is written 0.1.
double FloatForJson(float f);

// Parses outside text (files, the web, the peer). Fails with JsonReadError on bad JSON and on text
// nested deeper than `maxDepth`, which would otherwise exhaust the stack.
Json ParseJson(std::string_view text, int maxDepth = 128);

template <class V>
void JsonWrite(Json& j, const V& v);
template <class V>
void JsonRead(const Json& j, V& v);

template <class T>
concept HasJsonCodec = requires {
  JsonCodec<T>::Write;
};

// While one lives on this thread, JSON written leaves out the fields marked kSecret: for texts that
// go to another player, a client or a log line.
class JsonForClients {
 public:
  JsonForClients() { ++Depth(); }
  ~JsonForClients() { --Depth(); }
  JsonForClients(const JsonForClients&) = delete;
  JsonForClients& operator=(const JsonForClients&) = delete;
  static bool Active() { return Depth() > 0; }

 private:
  static int& Depth() {
    static thread_local int depth = 0;
    return depth;
  }
};

template <Record T>
void JsonWriteRecord(Json& j, const T& obj) {
  j = Json::object();
  const bool omitSecrets = JsonForClients::Active();
  ForEachField(obj, [&](std::string_view name, const auto& value, uint32_t flags) {
    if (flags & kNotSerialized) return;
    if (omitSecrets && (flags & kSecret)) return;
    Json& member = j[std::string(name)];
    JsonWrite(member, value);
  });
}

template <Record T>
void JsonReadRecord(const Json& j, T& obj) {
  if (!j.is_object()) throw JsonReadError("expected an object");
  ForEachField(obj, [&](std::string_view name, auto& value, uint32_t flags) {
    if (flags & kNotSerialized) return;
    auto it = j.find(std::string(name));
    if (it == j.end()) return;
    JsonRead(*it, value);
  });
}

template <class K>
std::string JsonKey(const K& k) {
  if constexpr (std::is_convertible_v<K, std::string>)
    return std::string(k);
  else if constexpr (std::is_enum_v<K>)
    return std::to_string(static_cast<std::underlying_type_t<K>>(k));
  else
    return std::to_string(k);
}

template <class N>
N ParseKeyNumber(const std::string& s) {
  N n{};
  auto r = std::from_chars(s.data(), s.data() + s.size(), n);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) throw JsonReadError("bad map key '" + s + "'");
  return n;
}

template <class K>
K JsonKeyFrom(const std::string& s) {
  if constexpr (std::is_convertible_v<std::string, K>)
    return K(s);
  else if constexpr (std::is_enum_v<K>)
    return static_cast<K>(ParseKeyNumber<std::underlying_type_t<K>>(s));
  else
    return ParseKeyNumber<K>(s);
}

template <class V>
void JsonWrite(Json& j, const V& v) {
  if constexpr (HasJsonCodec<V>) {
    JsonCodec<V>::Write(j, v);
  } else if constexpr (std::is_same_v<V, bool>) {
    j = v;
  } else if constexpr (std::is_enum_v<V>) {
    j = static_cast<std::underlying_type_t<V>>(v);
  } else if constexpr (std::is_same_v<V, float>) {
    j = FloatForJson(v);
  } else if constexpr (std::is_arithmetic_v<V>) {
    j = v;
  } else if constexpr (std::is_same_v<V, Str>) {
    if (v.IsNull())
      j = nullptr;
    else
      j = v.str();
  } else if constexpr (std::is_same_v<V, std::string>) {
    j = v;
  } else if constexpr (std::is_same_v<V, DateTime>) {
    j = DateTimeToIso(v);
  } else if constexpr (std::is_same_v<V, Vector2> || std::is_same_v<V, Vector2Int>) {
    j = Json::object();
    JsonWrite(j["x"], v.x);
    JsonWrite(j["y"], v.y);
  } else if constexpr (std::is_same_v<V, Vector3>) {
    j = Json::object();
    JsonWrite(j["x"], v.x);
    JsonWrite(j["y"], v.y);
    JsonWrite(j["z"], v.z);
  } else if constexpr (Record<V>) {
    JsonWriteRecord(j, v);
  } else if constexpr (IsSharedPtr<V>::value) {
    if (!v)
      j = nullptr;
    else
      JsonWrite(j, *v);
  } else if constexpr (IsOptional<V>::value) {
    if (!v)
      j = nullptr;
    else
      JsonWrite(j, *v);
  } else if constexpr (IsList<V>::value || IsStdVector<V>::value) {
    if constexpr (IsList<V>::value) {
      if (v.IsNull()) {
        j = nullptr;
        return;
      }
    }
    j = Json::array();
    for (const auto& e : v) {
      Json item;
      JsonWrite(item, e);
      j.push_back(std::move(item));
    }
  } else if constexpr (IsStringMap<V>::value) {
    j = Json::object();
    for (const auto& [k, val] : v) JsonWrite(j[JsonKey(k)], val);
  } else {
    static_assert(sizeof(V) == 0, "no JSON form for this field type");
  }
}

template <class N>
N JsonNumber(const Json& j) {
  if (j.is_number_integer() || j.is_number_unsigned()) {
    if constexpr (std::is_floating_point_v<N>) {
      return static_cast<N>(j.get<double>());
    } else {
      if (j.is_number_unsigned()) {
        auto u = j.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<N>::max())) throw JsonReadError("number out of range");
        return static_cast<N>(u);
      }
      auto i = j.get<int64_t>();
      if (i < static_cast<int64_t>(std::numeric_limits<N>::min()) ||
          (i > 0 && static_cast<uint64_t>(i) > static_cast<uint64_t>(std::numeric_limits<N>::max())))
        throw JsonReadError("number out of range");
      return static_cast<N>(i);
    }
  }
  if (j.is_number_float()) {
    double d = j.get<double>();
    if constexpr (std::is_floating_point_v<N>) {
      return static_cast<N>(d);
    } else {
      if (!std::isfinite(d) || d != std::floor(d) || d < static_cast<double>(std::numeric_limits<N>::min()) ||
          d > static_cast<double>(std::numeric_limits<N>::max()))
        throw JsonReadError("not an integer");
      return static_cast<N>(d);
    }
  }
  if (j.is_string()) {  // numbers in quotes read as numbers
    const auto& s = j.get_ref<const std::string&>();
    N n{};
    auto r = std::from_chars(s.data(), s.data() + s.size(), n);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) throw JsonReadError("not a number: '" + s + "'");
    return n;
  }
  throw JsonReadError("expected a number");
}

template <class V>
void JsonRead(const Json& j, V& v) {
  if constexpr (HasJsonCodec<V>) {
    JsonCodec<V>::Read(j, v);
  } else if constexpr (std::is_same_v<V, bool>) {
    if (j.is_boolean())
      v = j.get<bool>();
    else if (j.is_number())
      v = j.get<double>() != 0;
    else
      throw JsonReadError("expected a boolean");
  } else if constexpr (std::is_enum_v<V>) {
    v = static_cast<V>(JsonNumber<std::underlying_type_t<V>>(j));
  } else if constexpr (std::is_arithmetic_v<V>) {
    v = JsonNumber<V>(j);
  } else if constexpr (std::is_same_v<V, Str>) {
    if (j.is_null())
      v = nullptr;
    else if (j.is_string())
      v = j.get<std::string>();
    else if (j.is_number() || j.is_boolean())
      v = j.dump();
    else
      throw JsonReadError("expected a text");
  } else if constexpr (std::is_same_v<V, std::string>) {
    if (j.is_null())
      v.clear();
    else if (j.is_string())
      v = j.get<std::string>();
    else if (j.is_number() || j.is_boolean())
      v = j.dump();
    else
      throw JsonReadError("expected a text");
  } else if constexpr (std::is_same_v<V, DateTime>) {
    if (!j.is_string() || !DateTimeFromIso(j.get_ref<const std::string&>(), v)) throw JsonReadError("expected a date");
  } else if constexpr (std::is_same_v<V, Vector2> || std::is_same_v<V, Vector2Int> || std::is_same_v<V, Vector3>) {
    if (!j.is_object()) throw JsonReadError("expected a vector object");
    if (auto it = j.find("x"); it != j.end()) JsonRead(*it, v.x);
    if (auto it = j.find("y"); it != j.end()) JsonRead(*it, v.y);
    if constexpr (std::is_same_v<V, Vector3>)
      if (auto it = j.find("z"); it != j.end()) JsonRead(*it, v.z);
  } else if constexpr (Record<V>) {
    JsonReadRecord(j, v);
  } else if constexpr (IsSharedPtr<V>::value) {
    using E = typename V::element_type;
    if (j.is_null()) {
      v.reset();
      return;
    }
    auto fresh = std::make_shared<E>();
    JsonRead(j, *fresh);
    v = std::move(fresh);
  } else if constexpr (IsOptional<V>::value) {
    if (j.is_null()) {
      v.reset();
      return;
    }
    typename V::value_type x{};
    JsonRead(j, x);
    v = std::move(x);
  } else if constexpr (IsList<V>::value || IsStdVector<V>::value) {
    if (j.is_null()) {
      if constexpr (IsList<V>::value)
        v = nullptr;
      else
        v.clear();
      return;
    }
    if (!j.is_array()) throw JsonReadError("expected an array");
    V out;
    out.reserve(j.size());
    for (const auto& item : j) {
      typename V::value_type e{};
      JsonRead(item, e);
      out.push_back(std::move(e));
    }
    v = std::move(out);
  } else if constexpr (IsStringMap<V>::value) {
    if (j.is_null()) {
      v.clear();
      return;
    }
    if (!j.is_object()) throw JsonReadError("expected an object");
    V out;
    for (auto it = j.begin(); it != j.end(); ++it) {
      typename V::mapped_type val{};
      JsonRead(it.value(), val);
      out[JsonKeyFrom<typename V::key_type>(it.key())] = std::move(val);
    }
    v = std::move(out);
  } else {
    static_assert(sizeof(V) == 0, "no JSON form for this field type");
  }
}

// The JSON text of a value (records, lists, anything JsonWrite takes).
template <class V>
std::string ToJsonText(const V& v, int indent = -1) {
  Json j;
  JsonWrite(j, v);
  return j.dump(indent);
}

// A record read from text, or null when the text does not read as one (never throws).
template <class T>
std::shared_ptr<T> FromJsonText(std::string_view text) {
  try {
    Json j = ParseJson(text);
    if (j.is_null()) return nullptr;
    auto out = std::make_shared<T>();
    JsonRead(j, *out);
    return out;
  } catch (...) {
    return nullptr;
  }
}

// Reads into an existing value; false (value untouched on a parse error) when the text does not read.
template <class V>
bool TryReadJsonText(std::string_view text, V& out) {
  try {
    Json j = ParseJson(text);
    V tmp = out;
    JsonRead(j, tmp);
    out = std::move(tmp);
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace platform
