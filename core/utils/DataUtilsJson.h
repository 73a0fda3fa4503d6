#pragma once
// The JSON operations of DataUtils: records from JSON text, deep copies through JSON, arrays, and
// record maps read back into records.
//
// This header carries nlohmann-json: include it from .cpp files only.
//
// FromDictionary sets fields by name: feed it only maps the program made itself, never names or
// values that came from a peer, a file or the web.
#include <any>
#include <memory>
#include <string>
#include <string_view>

#include "core/utils/DataUtilsCommon.h"
#include "core/utils/DataUtilsRecords.h"
#include "platform/records/Json.h"

namespace KDR::DataModel::Utils::DataUtils {

// A record read from JSON text, or null when the text is missing or does not read as one (bad JSON,
// a type mismatch). Members the text lacks keep the record's defaults; unknown members are ignored.
template <class T>
std::shared_ptr<T> CreateFromJSON(std::string_view jsonString) {
  return platform::FromJsonText<T>(jsonString);
}
template <class T>
std::shared_ptr<T> CreateFromJSON(const std::string& jsonString) {
  return platform::FromJsonText<T>(jsonString);
}
template <class T>
std::shared_ptr<T> CreateFromJSON(const platform::Str& jsonString) {
  if (jsonString.IsNull()) return nullptr;
  return platform::FromJsonText<T>(jsonString);
}
template <class T>
std::shared_ptr<T> CreateFromJSON(const char* jsonString) {
  if (!jsonString) return nullptr;
  return platform::FromJsonText<T>(jsonString);
}

// CreateFromJSON of the text that DecryptStringWithKey gives; null as well when the text is not Base64.
template <class T>
std::shared_ptr<T> CreatFromEncryptJson(std::string_view encryptedString, std::string_view key) {
  std::string plain;
  try {
    plain = DecryptStringWithKey(encryptedString, key);
  } catch (const std::exception&) {
    return nullptr;
  }
  return CreateFromJSON<T>(plain);
}

// A deep copy through the record's own JSON text; null when that text does not read back.
template <ModelRecord T>
std::shared_ptr<T> Clone(const T& obj) {
  try {
    return CreateFromJSON<T>(obj.ToJson());
  } catch (const std::exception&) {
    return nullptr;
  }
}
template <ModelRecord T>
std::shared_ptr<T> Clone(const std::shared_ptr<T>& obj) {
  return obj ? Clone(*obj) : nullptr;
}

// The one-member record that getJsonArray reads its array into.
template <class T>
struct Wrapper {
  platform::List<T> array;
  GAME_RECORD(Wrapper, void, GAME_FIELD(array))
};

// The array of the JSON text `json` (such as "[1,2,3]"). Fails with platform::JsonReadError when the
// text is not a JSON array of T (a missing or empty text included); "null" gives a null list.
template <class T>
platform::List<T> getJsonArray(std::string_view json) {
  std::string text = "{ \"array\": ";
  text.append(json);
  text += "}";
  Wrapper<T> wrapper;
  try {
    platform::Json j = platform::ParseJson(text);
    platform::JsonRead(j, wrapper);
  } catch (const platform::JsonReadError&) {
    throw;
  } catch (const std::exception& e) {
    throw platform::JsonReadError(e.what());
  }
  return wrapper.array;
}

// The compact JSON text of a value; a null record gives the text null.
template <class V>
std::string GetJsonString(const V& value) {
  return platform::ToJsonText(value);
}

// Every field (marked ones included) mapped to the JSON text of its value; empty for a missing record.
template <platform::Record T>
TextMap ToDictionaryString(const T& obj) {
  TextMap out;
  platform::ForEachField(obj, [&](std::string_view name, const auto& value, uint32_t) {
    out.emplace_back(std::string(name), GetJsonString(value));
  });
  return out;
}
template <platform::Record T>
TextMap ToDictionaryString(const std::shared_ptr<T>& obj) {
  return obj ? ToDictionaryString(*obj) : TextMap();
}

template <platform::Record T>
void FromDictionary(T& obj, const RecordMap& input);

namespace internal {

template <class V>
bool AssignFromValue(V& field, const RecordValue& value);

// The rules of a text value: enumerations by member name or number, texts as they are, records,
// lists and maps from JSON text (a text that does not read makes a shared record or list null),
// numbers, booleans and date-times by the general conversion.
template <class V>
bool AssignFromText(V& field, const std::string& text) {
  if constexpr (std::is_enum_v<V>) {
    auto e = EnumFromText<V>(text);
    if (!e) return false;
    field = *e;
  } else if constexpr (std::is_same_v<V, platform::Str> || std::is_same_v<V, std::string>) {
    field = text;
  } else if constexpr (std::is_arithmetic_v<V> || std::is_same_v<V, platform::DateTime>) {
    return ConvertValue(RecordValue(text), field);
  } else if constexpr (platform::IsSharedPtr<V>::value) {
    field = CreateFromJSON<typename V::element_type>(text);
  } else if constexpr (platform::IsList<V>::value) {
    auto list = CreateFromJSON<V>(text);
    field = list ? std::move(*list) : V::Null();
  } else if constexpr (platform::Record<V> || Utils::detail::IsVector<V>::value || Utils::detail::IsMap<V>::value) {
    auto read = CreateFromJSON<V>(text);  // these cannot be null: a text that does not read changes nothing
    if (!read) return false;
    field = std::move(*read);
  } else if constexpr (Utils::detail::IsOptional<V>::value) {
    typename V::value_type inner{};
    if (!AssignFromText(inner, text)) return false;
    field = std::move(inner);
  } else {
    return false;
  }
  return true;
}

// A nested record map into a record.
template <class R>
bool AssignRecordFromMap(R& field, const RecordMap& map) {
  if constexpr (platform::Record<R>) {
    R fresh;
    FromDictionary(fresh, map);
    field = std::move(fresh);
    return true;
  } else if constexpr (Utils::detail::kIsRecordElement<R>) {
    auto fresh = std::make_shared<typename R::element_type>();
    FromDictionary(*fresh, map);
    field = std::move(fresh);
    return true;
  } else {
    return false;
  }
}

template <class L, class Fn>
bool AssignSequence(L& field, std::size_t count, Fn&& element) {
  L out;
  out.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    typename L::value_type e{};
    if (!element(i, e)) return false;
    out.push_back(std::move(e));
  }
  field = std::move(out);
  return true;
}

// The rules of a record map value, in order: a list field takes a list of record maps, an index map
// or an array; a nested map becomes a record (an enumeration's "value__", a vector's components, a
// map's entries); an enumeration takes a member name or number; a text field the value's text; a
// record or list field a JSON text; numbers, booleans and date-times the general conversion.
template <class V>
bool AssignFromValue(V& field, const RecordValue& value) {
  using Utils::detail::IsMap;
  using Utils::detail::IsOptional;
  using Utils::detail::kIsSequence;
  using Utils::detail::kIsVectorValue;
  if constexpr (kIsSequence<V>) {
    using E = typename V::value_type;
    if (const auto* maps = value.AsMapList()) {
      if constexpr (Utils::detail::kIsRecordElement<E>)
        return AssignSequence(field, maps->size(),
                              [&](std::size_t i, E& e) { return AssignRecordFromMap(e, (*maps)[i]); });
      else
        return false;
    }
    if (const auto* index = value.AsMap())
      return AssignSequence(field, index->size(),
                            [&](std::size_t i, E& e) { return AssignFromValue(e, index->value(i)); });
    if (const auto* array = value.AsArray())
      return AssignSequence(field, array->size(), [&](std::size_t i, E& e) { return AssignFromValue(e, (*array)[i]); });
    return false;
  } else {
    if (const auto* map = value.AsMap()) {
      if constexpr (std::is_enum_v<V>) {
        const RecordValue* n = map->Find("value__");
        return n && AssignFromValue(field, *n);
      } else if constexpr (kIsVectorValue<V>) {
        V out = field;
        if (const auto* x = map->Find("x"); x && !ConvertValue(*x, out.x)) return false;
        if (const auto* y = map->Find("y"); y && !ConvertValue(*y, out.y)) return false;
        if constexpr (std::is_same_v<V, platform::Vector3>)
          if (const auto* z = map->Find("z"); z && !ConvertValue(*z, out.z)) return false;
        field = out;
        return true;
      } else if constexpr (IsMap<V>::value) {
        V out;
        for (std::size_t i = 0; i < map->size(); ++i) {
          typename V::key_type k{};
          typename V::mapped_type m{};
          if (!AssignFromValue(k, RecordValue(map->key(i))) || !AssignFromValue(m, map->value(i))) return false;
          out[std::move(k)] = std::move(m);
        }
        field = std::move(out);
        return true;
      } else if constexpr (IsOptional<V>::value) {
        typename V::value_type inner{};
        if (!AssignFromValue(inner, value)) return false;
        field = std::move(inner);
        return true;
      } else {
        return AssignRecordFromMap(field, *map);
      }
    }
    if (value.AsArray() || value.AsMapList()) return false;
    if constexpr (IsOptional<V>::value) {
      if (value.IsNull()) {
        field.reset();
        return true;
      }
      typename V::value_type inner{};
      if (!AssignFromValue(inner, value)) return false;
      field = std::move(inner);
      return true;
    } else if constexpr (std::is_arithmetic_v<V> || std::is_same_v<V, platform::DateTime>) {
      return ConvertValue(value, field);
    } else if constexpr (std::is_enum_v<V> || std::is_same_v<V, platform::Str> || std::is_same_v<V, std::string> ||
                         platform::IsSharedPtr<V>::value || platform::Record<V> || IsMap<V>::value) {
      // A class field takes only a JSON text; the others the value's text.
      if constexpr (std::is_enum_v<V> || std::is_same_v<V, platform::Str> || std::is_same_v<V, std::string>) {
        auto text = value.Text();
        return text && AssignFromText(field, *text);
      } else {
        const std::string* text = value.AsText();
        return text && AssignFromText(field, *text);
      }
    } else {
      return false;
    }
  }
}

}  // namespace internal

// Sets the fields of `obj` (T's fields, T the static type) from a record map, entry by entry in the
// map's order. An entry whose key names no field, or whose value does not convert, is skipped and
// the field keeps its value; the other entries still apply. Constants are never written.
template <platform::Record T>
void FromDictionary(T& obj, const RecordMap& input) {
  for (std::size_t i = 0; i < input.size(); ++i) {
    VisitField(obj, input.key(i), [&](auto& field, uint32_t flags) {
      if (flags & platform::kConstant) return;
      try {
        internal::AssignFromValue(field, input.value(i));
      } catch (const std::exception&) {
        // a value that does not convert leaves the field as it was
      }
    });
  }
}

// The same from texts: enumerations, texts, numbers, booleans and date-times convert from the text;
// records, lists and maps read it as JSON.
template <platform::Record T>
void FromDictionary(T& obj, const TextMap& input) {
  for (const auto& entry : input) {
    const std::string& text = entry.second;
    VisitField(obj, entry.first, [&](auto& field, uint32_t flags) {
      if (flags & platform::kConstant) return;
      try {
        internal::AssignFromText(field, text);
      } catch (const std::exception&) {}
    });
  }
}

// The value that the text `fieldValue` gives T's field `fieldName`, converted by the field's type
// (an enumeration by member name or number, a text as it is, a record or list through JSON, a
// number, boolean or date-time by the general conversion, anything else as the text itself). Empty
// when there is no such field or the text does not convert; nothing is set.
template <platform::Record T>
std::any CreateFieldFromJson(std::string_view fieldName, const std::string& fieldValue) {
  std::any out;
  bool found = false;
  auto probe = [&](const auto& f) {
    if (found || f.name != fieldName) return;
    found = true;
    using M = typename std::decay_t<decltype(f)>::Member;
    try {
      if constexpr (std::is_enum_v<M> || Utils::detail::kIsText<M> || std::is_arithmetic_v<M> ||
                    std::is_same_v<M, platform::DateTime>) {
        M value{};
        if (internal::AssignFromText(value, fieldValue)) out = std::move(value);
      } else if constexpr (platform::IsSharedPtr<M>::value) {
        if (auto read = CreateFromJSON<typename M::element_type>(fieldValue)) out = M(std::move(read));
      } else if constexpr (platform::Record<M> || Utils::detail::kIsSequence<M> || Utils::detail::IsMap<M>::value) {
        if (auto read = CreateFromJSON<M>(fieldValue)) out = std::move(*read);
      } else {
        out = platform::Str(fieldValue);
      }
    } catch (const std::exception&) {
      out.reset();
    }
  };
  Utils::detail::ForEachFieldDescriptor<T>(probe);
  return out;
}

}  // namespace KDR::DataModel::Utils::DataUtils
