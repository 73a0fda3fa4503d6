#pragma once
// The save codec of records, lists, maps, shared records and every other value the record JSON
// layer writes: the value is stored as its JSON text. Carries nlohmann-json: include it from .cpp
// files only, in the files that store such values.
#include "platform/records/Json.h"
#include "platform/savefile/SaveValue.h"

namespace platform {

template <class T>
concept JsonSaveValue = !std::is_arithmetic_v<T> && !std::is_enum_v<T> && !std::is_same_v<T, Str> &&
                        !std::is_same_v<T, std::string> && !std::is_same_v<T, SaveValue>;

template <class T>
requires JsonSaveValue<T>
struct SaveCodec<T> {
  static constexpr SaveValueKind kKind = SaveValueKind::Json;
  static SaveValue Encode(const T& v) { return SaveValue::Json(ToJsonText(v)); }
  static T Decode(const SaveValue& v) {
    if (v.kind != SaveValueKind::Json) ThrowSaveValueType(v, "a JSON value");
    try {
      Json j = platform::ParseJson(v.text);
      T out = ZeroValue<T>();
      JsonRead(j, out);
      return out;
    } catch (const std::exception& e) {
      throw SaveValueTypeError(std::string("stored JSON does not read as the asked type: ") + e.what());
    }
  }
};

}  // namespace platform
