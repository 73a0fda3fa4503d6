#pragma once
// Reading web API answers and task details: members are matched by name regardless of letter case
// (an exact match first), unknown members are ignored and missing ones keep their defaults. A
// record may take over its own reading by declaring `static constexpr bool kCustomJsonRead`.
//
// This header carries nlohmann-json: include it from .cpp files only.
#include <string>
#include <string_view>

#include "backend/webapi/WebApiTransport.h"
#include "platform/records/Json.h"

namespace KDR::Mmo {

// The member of that name: the exact one, else the first that differs only in letter case.
const platform::Json* FindMember(const platform::Json& object, std::string_view name);

template <class V>
void ReadAnyCase(const platform::Json& j, V& v);

template <class V>
void ReadAnyCase(const platform::Json& j, V& v) {
  if constexpr (requires { V::kCustomJsonRead; }) {
    v.ReadJson(j);
  } else if constexpr (platform::Record<V>) {
    if (!j.is_object()) throw platform::JsonReadError("expected an object");
    platform::ForEachField(v, [&](std::string_view name, auto& field, uint32_t flags) {
      if (flags & platform::kNotSerialized) return;
      if (const platform::Json* member = FindMember(j, name)) ReadAnyCase(*member, field);
    });
  } else if constexpr (platform::IsSharedPtr<V>::value) {
    if (j.is_null()) {
      v.reset();
      return;
    }
    auto fresh = std::make_shared<typename V::element_type>();
    ReadAnyCase(j, *fresh);
    v = std::move(fresh);
  } else if constexpr (platform::IsList<V>::value || platform::IsStdVector<V>::value) {
    if (j.is_null()) {
      if constexpr (platform::IsList<V>::value)
        v = nullptr;
      else
        v.clear();
      return;
    }
    if (!j.is_array()) throw platform::JsonReadError("expected an array");
    V out;
    out.reserve(j.size());
    for (const auto& item : j) {
      typename V::value_type e{};
      ReadAnyCase(item, e);
      out.push_back(std::move(e));
    }
    v = std::move(out);
  } else {
    platform::JsonRead(j, v);
  }
}

// A record read from JSON text with ReadAnyCase; null when the text does not read as one.
template <class T>
std::shared_ptr<T> FromJsonTextAnyCase(std::string_view text) {
  try {
    platform::Json j = platform::ParseJson(text);
    if (j.is_null()) return nullptr;
    auto out = std::make_shared<T>();
    ReadAnyCase(j, *out);
    return out;
  } catch (...) {
    return nullptr;
  }
}

template <class T>
AnswerReader ReadAnswerAs() {
  return [](const platform::Json& data) -> std::shared_ptr<KDR::DataModels::BaseModels::BaseModel> {
    auto answer = std::make_shared<T>();
    ReadAnyCase(data, *answer);
    return answer;
  };
}

// The text as a log line may show it: the values of known secret members ("newPassword", "otp",
// "passCode", push tokens, ...) replaced at any depth, JSON texts inside texts included. A text that
// does not read as JSON but names a secret member is withheld whole.
std::string RedactSecretsForLog(std::string_view text);

}  // namespace KDR::Mmo
