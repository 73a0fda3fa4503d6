#pragma once
// Picks out the fields of a record that carry a mark (a field flag such as platform::kCustomData, the
// custom-data mark) and writes or reads them as one JSON text; and the helpers that take a member
// text "<type name> <member name>" (see DescribeFields).
//
// This header carries nlohmann-json: include it from .cpp files only.
//
// SetValueCustomeData sets fields by name: feed it only texts the program wrote itself, never
// names or values that came from a peer, a file or the web.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/utils/DataUtilsJson.h"

namespace KDR::DataModels::BaseModels {
struct BaseItem;
}

namespace KDR::DataModel::Utils {

class AttributeHelper {
 public:
  AttributeHelper() = default;

  // Each field of T marked with `attribute`, by name, with its value.
  template <platform::Record T>
  static RecordMap ExtractRawFields(const T* obj, uint32_t attribute) {
    RecordMap out;
    if (!obj) return out;
    platform::ForEachField(*obj, [&](std::string_view name, const auto& value, uint32_t flags) {
      if ((flags & attribute) && !out.Contains(name)) out.Append(std::string(name), ElementToValue(value));
    });
    return out;
  }
  template <platform::Record T>
  static RecordMap ExtractRawFields(const T& obj, uint32_t attribute) {
    return ExtractRawFields(&obj, attribute);
  }

  // The same selection as JSON texts (a text in double quotes); a field whose value's text is empty
  // is left out.
  template <platform::Record T>
  static TextMap ExtractRawFieldsToDictionary(const T* obj, uint32_t attribute) {
    TextMap out;
    if (!obj) return out;
    platform::ForEachField(*obj, [&](std::string_view name, const auto& value, uint32_t flags) {
      if (!(flags & attribute) || ValueText(value).empty()) return;
      out.emplace_back(std::string(name), DataUtils::GetJsonString(value));
    });
    return out;
  }
  template <platform::Record T>
  static TextMap ExtractRawFieldsToDictionary(const T& obj, uint32_t attribute) {
    return ExtractRawFieldsToDictionary(&obj, attribute);
  }

  // One JSON object with a member for each custom-data field, in field order ("{}" for none).
  template <platform::Record T>
  static std::string GetCustomDataFromValue(const T* obj) {
    platform::Json j = platform::Json::object();
    if (obj) {
      platform::ForEachField(*obj, [&](std::string_view name, const auto& value, uint32_t flags) {
        if (!(flags & platform::kCustomData)) return;
        std::string key(name);
        if (!j.contains(key)) platform::JsonWrite(j[key], value);
      });
    }
    return j.dump(-1, ' ', false, platform::Json::error_handler_t::replace);
  }
  template <platform::Record T>
  static std::string GetCustomDataFromValue(const T& obj) {
    return GetCustomDataFromValue(&obj);
  }
  template <platform::Record T>
  static TextMap GetCustomDataDictionaryFromValue(const T& obj) {
    return ExtractRawFieldsToDictionary(&obj, platform::kCustomData);
  }

  template <platform::Record T>
  static void SetValueCustomeData(T& obj, const RecordMap& customs) {
    DataUtils::FromDictionary(obj, customs);
  }
  template <platform::Record T>
  static void SetValueCustomeData(T& obj, const TextMap& customs) {
    DataUtils::FromDictionary(obj, customs);
  }
  // Reads back what GetCustomDataFromValue wrote. A member holding a JSON array or object is read
  // into its field as JSON, so list and record fields come back too. Fails with
  // platform::JsonReadError when the text is not a JSON object.
  template <platform::Record T>
  static void SetValueCustomeData(T& obj, std::string_view customs) {
    platform::Json j;
    try {
      j = platform::ParseJson(customs);
    } catch (const std::exception& e) {
      throw platform::JsonReadError(e.what());
    }
    if (!j.is_object()) throw platform::JsonReadError("custom data is not a JSON object");
    for (auto it = j.begin(); it != j.end(); ++it) {
      const platform::Json& member = it.value();
      VisitField(obj, it.key(), [&](auto& field, uint32_t flags) {
        if (flags & platform::kConstant) return;
        try {
          if (member.is_array() || member.is_object())
            DataUtils::internal::AssignFromText(field, member.dump());
          else
            DataUtils::internal::AssignFromValue(field, JsonScalar(member));
        } catch (const std::exception&) {}
      });
    }
  }

  // Fields whose marks build items: no mark of the system does, so the list is always empty.
  template <class Item = DataModels::BaseModels::BaseItem, platform::Record T>
  static platform::List<std::shared_ptr<Item>> ExtractItemFields(const T*) {
    return {};
  }
  template <class Item = DataModels::BaseModels::BaseItem, platform::Record T>
  static platform::List<std::shared_ptr<Item>> ExtractItemFields(const T&) {
    return {};
  }
  // The marks of T's fields keep no meta fields: always a new empty table.
  template <platform::Record T>
  static RecordMap CopyMetaFields(const T&) {
    return {};
  }
  template <platform::Record T>
  static void PrintExtractFieldInfo(const T&) {}

  // ---- member texts: word 0 names the type, word 1 the field; a member text has at least two words
  // (std::invalid_argument otherwise, and when word 1 names no field).

  // The value of field w1.
  template <platform::Record T>
  static RecordValue GetMemberValueObject(const T& src, std::string_view memberName) {
    std::string field = Words(memberName)[1];
    RecordValue out;
    if (!VisitField(src, field, [&](const auto& v, uint32_t) { out = ElementToValue(v); })) NoField<T>(field);
    return out;
  }
  // Null when w1 is empty, else as GetMemberValueObject.
  template <platform::Record T>
  static RecordValue GetMemberObject(const T& src, std::string_view memberName) {
    if (Words(memberName)[1].empty()) return RecordValue();
    return GetMemberValueObject(src, memberName);
  }
  // Whether the type named w0 is an array type ("System.Int32[]").
  template <platform::Record T>
  static bool IsArrayMember(const T&, std::string_view memberName) {
    return IsArrayTypeName(Words(memberName)[0]);
  }
  // For an array type: each element's text followed by ", " (a null element adds only ", "); else the
  // text of field w1's value. Empty when w1 is empty.
  template <platform::Record T>
  static std::string GetMemberValue(const T& src, std::string_view memberName) {
    auto words = Words(memberName);
    if (words[1].empty()) return {};
    bool array = IsArrayTypeName(words[0]);
    std::string out;
    bool found = VisitField(src, words[1], [&](const auto& v, uint32_t) {
      using V = std::decay_t<decltype(v)>;
      if (!array) {
        out = ValueText(v);
      } else if constexpr (Utils::detail::kIsSequence<V>) {
        for (const auto& e : v) {
          out += ValueText(e);
          out += ", ";
        }
      } else {
        throw std::invalid_argument("GetMemberValue: field '" + words[1] + "' is not an array");
      }
    });
    if (!found) NoField<T>(words[1]);
    return out;
  }

  // "Field_" + className + "_" + w1; empty when w1 is empty.
  static std::string FieldLabelTavel(std::string_view className, std::string_view memberName);
  // The first character of className in lower case, "_" and w1; empty when w1 is empty.
  static std::string FieldLabelMobileAnalytics(std::string_view className, std::string_view memberName);

  // "" for a missing list, "{}" for an empty one; else an object of the items' JSON keyed by position.
  template <class Item>
  static std::string ConvertListToJson(const platform::List<std::shared_ptr<Item>>* list) {
    if (!list || list->IsNull()) return {};
    platform::Json j = platform::Json::object();
    for (std::size_t i = 0; i < list->size(); ++i) platform::JsonWrite(j[std::to_string(i)], (*list)[i]);
    return j.dump(-1, ' ', false, platform::Json::error_handler_t::replace);
  }
  template <class Item>
  static std::string ConvertListToJson(const platform::List<std::shared_ptr<Item>>& list) {
    return ConvertListToJson(&list);
  }

 private:
  friend struct AttributeHelperTestAccess;

  // `x` as it is when it reads as a 32-bit integer, else between double quotes.
  static std::string JsonValue(std::string_view x);
  static std::vector<std::string> Words(std::string_view memberName);
  static bool IsArrayTypeName(std::string_view typeName);
  static RecordValue JsonScalar(const platform::Json& j);
  template <class T>
  [[noreturn]] static void NoField(const std::string& name) {
    throw std::invalid_argument("AttributeHelper: '" + name + "' is not a field of " + TypeName<T>());
  }
};

}  // namespace KDR::DataModel::Utils
