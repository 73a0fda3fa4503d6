#pragma once
// The data hub's answers and rules that the clan, wallet, quest and price records call, over the
// installed hub and card catalog (RecordServices.h). Without a hub each answers as stated.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "data/records/RecordServices.h"
#include "platform/records/Nullable.h"

namespace KDR::DataModels::BaseModels {

struct Equipment;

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
// Every card of the installed catalog; none without one.
std::vector<std::shared_ptr<Card>> GetAllCards();

// Removes from `equipments` every item whose madeBy contains TOURNAMENT_ID, logging
// `logPrefix` + the item's id for each; true when one was found. Nothing is removed on a tournament
// or Final War server, nor without a hub.
bool RemoveEquipmentTournament(platform::List<std::shared_ptr<Equipment>>& equipments, std::string_view logPrefix);

}  // namespace KDR::DataModels::BaseModels
