#pragma once
// The answers of the data hub, the static data registry and the event schedule that the records
// call, over the providers of the running engine context (data/ports). Without a provider each
// answers as stated.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include <optional>

#include "data/ports/IDataHolder.h"
#include "data/ports/IDataHub.h"
#include "data/ports/IEventTimeExtension.h"
#include "data/ports/RecordsForward.h"
#include "platform/records/DateTime.h"
#include "platform/records/Nullable.h"

namespace KDR::DataModels::BaseModels {

// The running context's data hub, registry and event schedule; null when that part is not running.
IDataHub* DataHub();
IDataHolder* Registry();
// The card with that id from the registry; null without one.
std::shared_ptr<Card> FindCard(int32_t id);
// The hub's answers; none without a hub.
std::optional<int32_t> GetServerSeason();
std::optional<platform::DateTime> GetSeasonStartDate();
// The event schedule's time rules, or the standard ones.
const IEventTimeExtension& EventTimes();

// The marker of tournament items in Equipment::madeBy.
inline constexpr std::string_view TOURNAMENT_ID = "QM Tournament";

// The tuning configuration in force, or null. With none and `logWarning`, logs the warning
// "[<context>] GameDataConfig requested before load" ("[GameDataConfig] Requested before load"
// without a context).
std::shared_ptr<const GameDataConfig> TryGetGameDataConfig(std::string_view context = {}, bool logWarning = false);
// The configuration in force, or (never null) a new one's defaults when none is installed.
std::shared_ptr<const GameDataConfig> GameDataConfigOrDefault();
// Without a hub: false, with an error line.
bool IsFinalWar();
bool IsTournament();
// Without a hub: false.
bool GetEventRunning(GameEventId gameEventId);
// Every card of the registry; none without one.
std::vector<std::shared_ptr<Card>> GetAllCards();

// Removes from `equipments` every item whose madeBy contains TOURNAMENT_ID, logging
// `logPrefix` + the item's id for each; true when one was found. Nothing is removed on a tournament
// or Final War server, nor without a hub.
bool RemoveEquipmentTournament(platform::List<std::shared_ptr<Equipment>>& equipments, std::string_view logPrefix);

}  // namespace KDR::DataModels::BaseModels
