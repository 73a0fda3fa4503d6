#include "data/records/Message.h"

#include <string>
#include <unordered_set>

#include "data/model/BaseModelImpl.h"

namespace KDR::DataModels::BaseModels {

GAME_MODEL_DEFINE(Notification)
GAME_MODEL_DEFINE(LocalNotification)

// Message declares a field of the same name as one of its base's: only the record's own field
// has a member, as the record's JSON form has always been. The rest is the ordinary field list.

void Message::WriteJson(::nlohmann::ordered_json& json) const {
  json = ::nlohmann::ordered_json::object();
  platform::ForEachField(*this, [&](std::string_view name, const auto& value, uint32_t flags) {
    if (flags & platform::kNotSerialized) return;
    std::string key(name);
    if (json.contains(key)) return;  // a base field hidden by the record's own
    platform::JsonWrite(json[key], value);
  });
}

void Message::ReadJson(const ::nlohmann::ordered_json& json) {
  if (!json.is_object()) throw platform::JsonReadError("expected an object");
  std::unordered_set<std::string_view> seen;
  platform::ForEachField(*this, [&](std::string_view name, auto& value, uint32_t flags) {
    if (flags & platform::kNotSerialized) return;
    if (!seen.insert(name).second) return;  // hidden: the member belongs to the record's own field
    auto it = json.find(std::string(name));
    if (it != json.end()) platform::JsonRead(*it, value);
  });
}

::KDR::DataModel::Utils::RecordMap Message::ToDictionary() const {
  auto map = ::KDR::DataModel::Utils::RecordToMap(*this, true);
  map.Set("id", id.IsNull() ? ::KDR::DataModel::Utils::RecordValue() : ::KDR::DataModel::Utils::RecordValue(id.str()));
  return map;
}

void Message::SaveAttribute(std::string_view attributeName, const ::KDR::DataModel::Utils::RecordValue& value) {
  detail::SaveAttributeOf(*this, attributeName, value);
}

}  // namespace KDR::DataModels::BaseModels
