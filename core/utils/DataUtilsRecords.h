#pragma once
// The record operations of DataUtils that need no JSON: field copy, partial copy, record maps and
// what a record's description tells. The JSON ones are in DataUtilsJson.h.
//
// Records are the GAME_RECORD types; the record's static type is the class that counts.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/utils/RecordValue.h"
#include "core/utils/ReflectionUtils.h"
#include "platform/records/Fields.h"
#include "platform/records/Nullable.h"

namespace KDR::DataModel::Utils::DataUtils {

// Every field of `src` whose name `dst`'s class also has, and that is not a constant there, is set
// to `src`'s value. Values are copied as they are: shared records and lists' shared elements stay
// shared. A field that cannot hold the value fails with std::invalid_argument.
template <platform::Record D, platform::Record S>
void CopyObject(D& dst, const S& src) {
  platform::CopyObject(dst, src);
}

// A new record of `src`'s class with only the named fields copied from `src` (constants are not
// written). A name that is not a field of the class fails with std::invalid_argument.
template <platform::Record T, class Names>
std::shared_ptr<T> ExtractObject(const T& src, const Names& fields) {
  auto out = std::make_shared<T>();
  for (const auto& field : fields) {
    std::string_view name(field);
    bool found = false;
    platform::ForEachFieldPair(*out, src, [&](std::string_view n, auto& dv, const auto& sv, uint32_t flags) {
      if (found || n != name) return;
      found = true;
      if (!(flags & platform::kConstant)) dv = sv;
    });
    if (!found)
      throw std::invalid_argument("ExtractObject: '" + std::string(name) + "' is not a field of " + TypeName<T>());
  }
  return out;
}

// Whether T's field "data" holds a sequence (a list, an array, a text or a map). `field` is not
// consulted: the field looked at is always "data".
template <platform::Record T>
bool IsArrayField(const T&, std::string_view /*field*/) {
  bool sequence = false;
  auto check = [&](const auto& f) {
    using M = typename std::decay_t<decltype(f)>::Member;
    if (f.name == "data" && !sequence)
      sequence = Utils::detail::kIsSequence<M> || Utils::detail::kIsText<M> || Utils::detail::IsMap<M>::value;
  };
  Utils::detail::ForEachFieldDescriptor<T>(check);
  return sequence;
}

// The value (as a record map value) of the field named by the first word of `memberName`.
// std::invalid_argument when there is no such field.
template <platform::Record T>
RecordValue GetMemberValueObject(const T& src, std::string_view memberName) {
  std::string name = SplitMemberText(memberName).front();
  RecordValue out;
  if (!VisitField(src, name, [&](const auto& v, uint32_t) { out = ElementToValue(v); }))
    throw std::invalid_argument("GetMemberValueObject: '" + name + "' is not a field of " + TypeName<T>());
  return out;
}

// The record map of `obj`: one entry per field in field order, fields marked not serialised left out.
template <platform::Record T>
RecordMap ToDictionary(const T& obj) {
  return RecordToMap(obj, false);
}
// An empty map for a missing record.
template <platform::Record T>
RecordMap ToDictionary(const std::shared_ptr<T>& obj) {
  return obj ? RecordToMap(*obj, false) : RecordMap();
}
template <platform::Record T>
RecordMap ToDictionary(const T* obj) {
  return obj ? RecordToMap(*obj, false) : RecordMap();
}

// Whether the value is a list of some element type.
template <class V>
constexpr bool IsGenericList(const V&) {
  return Utils::detail::kIsSequence<V>;
}

}  // namespace KDR::DataModel::Utils::DataUtils
