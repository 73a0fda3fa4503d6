#include "data/records/DataHubQueries.h"

#include <algorithm>

#include "core/log/BattleManagerLog.h"
#include "data/records/Equipment.h"
#include "data/records/GameDataConfig.h"

namespace KDR::DataModels::BaseModels {

std::shared_ptr<const GameDataConfig> TryGetGameDataConfig(std::string_view context, bool logWarning) {
  auto hub = GetDataHub();
  auto config = hub ? hub->GetGameDataConfig() : nullptr;
  if (!config && logWarning) {
    if (context.empty())
      BattleManagerLog::Log(GameLogType::Warning, "[GameDataConfig] Requested before load");
    else {
      std::string line = "[";
      line.append(context);
      line += "] GameDataConfig requested before load";
      BattleManagerLog::Log(GameLogType::Warning, line);
    }
  }
  return config;
}

std::shared_ptr<const GameDataConfig> GameDataConfigOrDefault() {
  static const auto defaults = std::make_shared<const GameDataConfig>();
  auto config = TryGetGameDataConfig();
  return config ? config : defaults;
}

bool IsFinalWar() {
  auto hub = GetDataHub();
  if (!hub) {
    BattleManagerLog::Log(GameLogType::Error, "BattleManager is null while checking IsFinalWar. Returning false.");
    return false;
  }
  return hub->IsFinalWar();
}

bool IsTournament() {
  auto hub = GetDataHub();
  if (!hub) {
    BattleManagerLog::Log(GameLogType::Error, "BattleManager is null while checking IsTournament. Returning false.");
    return false;
  }
  return hub->IsTournament();
}

bool GetEventRunning(GameEventId gameEventId) {
  auto hub = GetDataHub();
  return hub && hub->GetEventRunning(gameEventId);
}

std::vector<std::shared_ptr<Card>> GetAllCards() {
  auto catalog = GetCardCatalog();
  return catalog ? catalog->GetCards() : std::vector<std::shared_ptr<Card>>{};
}

bool RemoveEquipmentTournament(platform::List<std::shared_ptr<Equipment>>& equipments, std::string_view logPrefix) {
  auto hub = GetDataHub();
  if (!hub || hub->IsTournament() || hub->IsFinalWar()) return false;
  bool found = false;
  auto kept = std::remove_if(equipments.begin(), equipments.end(), [&](const std::shared_ptr<Equipment>& item) {
    if (!item || item->madeBy.find(TOURNAMENT_ID) == std::string::npos) return false;
    BattleManagerLog::Log(GameLogType::UserTracking, std::string(logPrefix) + item->id.str());
    found = true;
    return true;
  });
  equipments.erase(kept, equipments.end());
  return found;
}

}  // namespace KDR::DataModels::BaseModels
