#include "data/records/GameDataConfiguration.h"

#include "data/model/BaseModelImpl.h"

namespace KDR::DataModels::BaseModels {

GAME_MODEL_DEFINE(GameEventData)

// SecretKey is marked not serialised, so every writer (JSON, record maps, the wire) leaves it out;
// only reading takes it, from a server-side file that carries it.

void GameDataConfiguration::WriteJson(::nlohmann::ordered_json& json) const { platform::JsonWriteRecord(json, *this); }

void GameDataConfiguration::ReadJson(const ::nlohmann::ordered_json& json) {
  platform::JsonReadRecord(json, *this);
  if (auto it = json.find("SecretKey"); it != json.end()) platform::JsonRead(*it, SecretKey);
}

::KDR::DataModel::Utils::RecordMap GameDataConfiguration::ToDictionary() const {
  return ::KDR::DataModel::Utils::RecordToMap(*this, false);
}

void GameDataConfiguration::SaveAttribute(std::string_view attributeName,
                                          const ::KDR::DataModel::Utils::RecordValue& value) {
  detail::SaveAttributeOf(*this, attributeName, value);
}

}  // namespace KDR::DataModels::BaseModels
