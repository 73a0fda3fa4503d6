/*
 * Answers the records' questions about season, server kind, events, cards and tuning configuration
 * by asking the providers of the running engine context. Each function looks its provider up anew
 * through DataHub, Registry or the service directly, so a provider that appears or goes away takes
 * effect at the next call. With no provider, each falls back to null, an empty result, false or a
 * built-in default, so callers need no check for the provider itself.
 */
#include "data/records/DataHubQueries.h"

#include <algorithm>

#include "core/log/BattleManagerLog.h"
#include "data/records/Equipment.h"
#include "data/records/GameDataConfig.h"
#include "data/records/StandardEventTimeConversions.h"
#include "platform/engine/Service.h"

namespace KDR::DataModels::BaseModels {

IDataHub* DataHub() { return platform::Service<IDataHub>::Get(); }
IDataHolder* Registry() { return platform::Service<IDataHolder>::Get(); }

// Null can mean no registry or that the registry gave no card, and the caller cannot tell which.
std::shared_ptr<Card> FindCard(int32_t id) {
  IDataHolder* registry = Registry();
  return registry ? registry->GetCard(id) : nullptr;
}

std::optional<int32_t> GetServerSeason() {
  IDataHub* hub = DataHub();
  return hub ? hub->GetServerSeason() : std::nullopt;
}

std::optional<platform::DateTime> GetSeasonStartDate() {
  IDataHub* hub = DataHub();
  return hub ? hub->GetSeasonStartDate() : std::nullopt;
}

// The fallback is static because a reference to it is returned and must outlive the call.
const IEventTimeExtension& EventTimes() {
  static const StandardEventTimeConversions standard;
  const IEventTimeExtension* provided = platform::Service<IEventTimeExtension>::Get();
  return provided ? *provided : standard;
}

std::shared_ptr<const GameDataConfig> TryGetGameDataConfig(std::string_view context, bool logWarning) {
  IDataHub* hub = DataHub();
  // A missing hub and a hub without a configuration both end as null here, and both lead to the
  // same warning.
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

// The defaults are built once and shared by later calls; they are const, so no caller can alter
// them for another.
std::shared_ptr<const GameDataConfig> GameDataConfigOrDefault() {
  static const auto defaults = std::make_shared<const GameDataConfig>();
  auto config = TryGetGameDataConfig();
  return config ? config : defaults;
}

// The error line sets a missing hub apart from a hub that answers false, as the return value is
// the same.
bool IsFinalWar() {
  IDataHub* hub = DataHub();
  if (!hub) {
    BattleManagerLog::Log(GameLogType::Error, "BattleManager is null while checking IsFinalWar. Returning false.");
    return false;
  }
  return hub->IsFinalWar();
}

bool IsTournament() {
  IDataHub* hub = DataHub();
  if (!hub) {
    BattleManagerLog::Log(GameLogType::Error, "BattleManager is null while checking IsTournament. Returning false.");
    return false;
  }
  return hub->IsTournament();
}

bool GetEventRunning(GameEventId gameEventId) {
  IDataHub* hub = DataHub();
  return hub && hub->GetEventRunning(gameEventId);
}

std::vector<std::shared_ptr<Card>> GetAllCards() {
  IDataHolder* registry = Registry();
  return registry ? registry->GetCards() : std::vector<std::shared_ptr<Card>>{};
}

bool RemoveEquipmentTournament(platform::List<std::shared_ptr<Equipment>>& equipments, std::string_view logPrefix) {
  IDataHub* hub = DataHub();
  // Without a hub the kind of server is unknown, so the items are kept.
  if (!hub || hub->IsTournament() || hub->IsFinalWar()) return false;
  bool found = false;
  // Null entries are kept, and the items that stay keep their order. The test runs once per item,
  // so each removed item gives one log line.
  auto kept = std::remove_if(equipments.begin(), equipments.end(), [&](const std::shared_ptr<Equipment>& item) {
    if (!item || item->madeBy.find(TOURNAMENT_ID) == std::string::npos) return false;
    BattleManagerLog::Log(GameLogType::UserTracking, std::string(logPrefix) + item->id.str());
    found = true;
    return true;
  });
  // remove_if only moves the kept items to the front; this call shortens the list.
  equipments.erase(kept, equipments.end());
  return found;
}

}  // namespace KDR::DataModels::BaseModels
