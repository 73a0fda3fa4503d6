#include "server/datahub/ServerConfigSettings.h"

#include <charconv>
#include <string>

#include "core/time/DataUtilsTime.h"
#include "platform/engine/Debug.h"
#include "platform/savefile/DeploymentSettings.h"

namespace server {

namespace {

namespace DataUtils = KDR::DataModel::Utils::DataUtils;

void ServerConfigSettingRefused(const std::string& name, const std::string& value, const char* why) {
  platform::Debug::LogError("[GameServer] The setting " + name + "=\"" + value + "\" is " + why + "; it is left out");
}

void ReadServerConfigDate(const std::string& name, platform::Str& field) {
  const auto value = platform::DeploymentSetting(name);
  if (!value || value->empty()) return;
  platform::DateTime parsed;
  if (!DataUtils::TryStringToUtcTime(*value, parsed))
    return ServerConfigSettingRefused(name, *value, "not a timestamp (yyyy-MM-ddTHH:mm:ss.fffZ)");
  field = *value;
}

}  // namespace

std::shared_ptr<KDR::DataModels::BaseModels::ServerConfig> ServerConfigFromSettings() {
  auto config = std::make_shared<KDR::DataModels::BaseModels::ServerConfig>();
  if (auto index = platform::DeploymentSetting("GAME_SERVER_INDEX")) config->serverIndex = *index;
  if (auto season = platform::DeploymentSetting("GAME_SEASON_ID"); season && !season->empty()) {
    int32_t id = 0;
    const char* end = season->data() + season->size();
    const auto [at, error] = std::from_chars(season->data(), end, id);
    if (error != std::errc() || at != end || id < 0)
      ServerConfigSettingRefused("GAME_SEASON_ID", *season, "no whole number of 0 or more");
    else
      config->seasonId = id;
  }
  ReadServerConfigDate("GAME_SEASON_START", config->startSeasonDate);
  ReadServerConfigDate("GAME_SEASON_END", config->endSeasonDate);
  ReadServerConfigDate("GAME_SERVER_START", config->startServerDate);
  return config;
}

}  // namespace server
