#pragma once
// The definitions behind a record's GAME_MODEL line: write GAME_MODEL_DEFINE(Type) once in a .cpp.
//
// This header carries nlohmann-json: include it from .cpp files only.
#include <string_view>

#include "core/utils/DataUtilsJson.h"
#include "data/model/BaseModel.h"
#include "platform/records/Json.h"

namespace KDR::DataModels::BaseModels::detail {

template <class T>
void SaveAttributeOf(T& obj, std::string_view name, const ::KDR::DataModel::Utils::RecordValue& value) {
  ::KDR::DataModel::Utils::VisitField(obj, name, [&](auto& field, uint32_t flags) {
    if (flags & ::platform::kConstant) return;
    try {
      ::KDR::DataModel::Utils::DataUtils::internal::AssignFromValue(field, value);
    } catch (const std::exception&) {
      // a value that does not convert leaves the field as it was
    }
  });
}

}  // namespace KDR::DataModels::BaseModels::detail

#define GAME_MODEL_DEFINE(Type)                                                                                 \
  void Type::WriteJson(::nlohmann::ordered_json& json) const { ::platform::JsonWriteRecord(json, *this); }      \
  void Type::ReadJson(const ::nlohmann::ordered_json& json) { ::platform::JsonReadRecord(json, *this); }        \
  ::KDR::DataModel::Utils::RecordMap Type::ToDictionary() const {                                               \
    return ::KDR::DataModel::Utils::RecordToMap(*this, true);                                                   \
  }                                                                                                             \
  void Type::SaveAttribute(std::string_view attributeName, const ::KDR::DataModel::Utils::RecordValue& value) { \
    ::KDR::DataModels::BaseModels::detail::SaveAttributeOf(*this, attributeName, value);                        \
  }
